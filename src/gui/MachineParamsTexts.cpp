// The parameters dialog's field labels and its data-directory warning come
// from the core's tables (as the program's own Chinese texts); they are
// listed here so that lupdate puts them into the translation files under the
// dialog's context, where tr() finds them.
#include <QtGlobal>

namespace {

// QT_TRANSLATE_NOOP only marks each literal for lupdate and yields it unchanged, so nothing reads
// this array; [[maybe_unused]] keeps the compiler quiet about it. The context string must equal
// the dialog's fully qualified class name, because tr() inside MachineParamsDialog looks texts up
// under that context. Each entry must match the core's table text byte for byte, or the lookup
// finds no translation and shows the Chinese source. A label added to the core's tables needs an
// entry here too before it can be translated.
[[maybe_unused]] const char* const kMachineParamsTexts[] = {
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "X向1米实际输出(mm)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "Y向1米实际输出(mm)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "2#喷头位置(100~250栅格)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "来回校正(0~40栅格)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "1#2#喷头X向重合点数(0~10)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "自动分页宽度(纸宽)(mm)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "机器实际长度(500~3500mm)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "线宽(1~20像素)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "打印起点调整(mm)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "图形之间走纸向间距(0~250mm)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "X(走纸)轴每mm脉冲数(脉冲/mm):"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "Y轴(小车轴)每mm像素值(栅格/mm):"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "喷头左右两列距离(20~40栅格):"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "喷墨空走距离(40~200)(mm):"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "喷墨间隔脉冲数(4~20)(脉冲):"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "小车起始速度(100~200)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "小车最大速度(400~999)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "刹车距离(15~60mm)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "Dxf文件单位(1,10,40,100,400)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "绘图仪IP(重启生效):"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "启用1#喷头"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "启用2#喷头"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "双向打印"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "自动清洗喷头"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "宽幅模式(超宽时先旋转再分页)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "自动开始打印"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "在图形结尾添加虚线标记"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "自动删除列表中已经完成的项"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "打印完成后X轴回原点(仅对桌面式打印有效)"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "桌面式打印"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "备份打印文件到数据目录下的\"bak\"目录中"),
    QT_TRANSLATE_NOOP("brontel::gui::MachineParamsDialog", "当前设置的目录非空，\n如果设置成自动绘图目录，\n当前目录下的文件将被删除。\n是否继续？"),
};

} // namespace
