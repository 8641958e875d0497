<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>brontel::gui::AboutDialog</name>
    <message>
        <location filename="../../src/gui/AboutDialog.cpp" line="14"/>
        <source>关于Brontel</source>
        <translation>About Brontel</translation>
    </message>
    <message>
        <location filename="../../src/gui/AboutDialog.cpp" line="19"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>brontel::gui::ControlPanel</name>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="71"/>
        <source>状态:</source>
        <translation>State:</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="73"/>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="85"/>
        <source>控制:</source>
        <translation>Control:</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="95"/>
        <source>开始工作</source>
        <translation>Start job</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="96"/>
        <source>暂停工作</source>
        <translation>Pause job</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="97"/>
        <source>删除任务</source>
        <translation>Delete Jobs</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="98"/>
        <source>清洗喷头</source>
        <translation>Clean heads</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="99"/>
        <source>风扇开关</source>
        <translation>Fan on/off</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="100"/>
        <source>设置起点</source>
        <translation>Set start point</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="101"/>
        <source>回到起点</source>
        <translation>Return to start point</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="102"/>
        <source>回到原点</source>
        <translation>Return to origin</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="103"/>
        <source>向上移动</source>
        <translation>Move up</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="104"/>
        <source>向左移动</source>
        <translation>Move left</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="105"/>
        <source>向下移动</source>
        <translation>Move down</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="106"/>
        <source>向右移动</source>
        <translation>Move right</translation>
    </message>
</context>
<context>
    <name>brontel::gui::DrawingView</name>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="52"/>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="53"/>
        <source>旋转90度</source>
        <translation>Rotate 90 Degrees</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="54"/>
        <source>(X向)进纸方向手动分页</source>
        <translation>(X) Manual Split Along Paper Feed</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="55"/>
        <source>(Y向)纸宽方向手动分页</source>
        <translation>(Y) Manual Split Across Paper Width</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="56"/>
        <source>图形平移至左下角</source>
        <translation>Move Drawing to Lower-Left Corner</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="57"/>
        <source>删除线条	DEL</source>
        <translation>Delete Lines	DEL</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="58"/>
        <source>图形镜像</source>
        <translation>Mirror Drawing</translation>
    </message>
</context>
<context>
    <name>brontel::gui::JobListView</name>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="53"/>
        <source>设置状态</source>
        <translation>Set State</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="54"/>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="55"/>
        <source>手动</source>
        <translation>Manual</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="56"/>
        <source>已完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="57"/>
        <source>修改份数</source>
        <translation>Change Copies</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="58"/>
        <source>修改起始位置</source>
        <translation>Change Start Position</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="59"/>
        <source>移至最前</source>
        <translation>Move to Front</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="60"/>
        <source>合并到一个文件</source>
        <translation>Merge into One Job</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="61"/>
        <source>删除所选	 DEL</source>
        <translation>Delete Selected	 DEL</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="62"/>
        <source>删除“已完成”</source>
        <translation>Delete &quot;Done&quot; Jobs</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="63"/>
        <source>删除所有</source>
        <translation>Delete All</translation>
    </message>
</context>
<context>
    <name>brontel::gui::MachineParamsDialog</name>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="52"/>
        <source>机器设置</source>
        <translation>Machine Settings</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="55"/>
        <source>基本参数</source>
        <translation>Basic Parameters</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="59"/>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="97"/>
        <source>高级参数</source>
        <translation>Advanced Parameters</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="63"/>
        <source>自动绘图</source>
        <translation>Automatic Plotting</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="80"/>
        <source>数据目录1接收0.025mm单位的plt文件，数据目录2接收0.0254mm单位的plt文件；放入目录的文件加入列表后即从目录中删除。</source>
        <translation>Data directory 1 takes plt files in 0.025 mm units, data directory 2 in 0.0254 mm units; files put there are deleted once they are in the job list.</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="98"/>
        <source>恢复默认</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="99"/>
        <source>截图保存</source>
        <translation>Save Screenshot</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="114"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="115"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="10"/>
        <source>X向1米实际输出(mm)</source>
        <translation>Actual output of 1 m along X (mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="11"/>
        <source>Y向1米实际输出(mm)</source>
        <translation>Actual output of 1 m along Y (mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="12"/>
        <source>2#喷头位置(100~250栅格)</source>
        <translation>Head 2 position (100~250 pixels)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="13"/>
        <source>来回校正(0~40栅格)</source>
        <translation>Bidirectional correction (0~40 pixels)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="14"/>
        <source>1#2#喷头X向重合点数(0~10)</source>
        <translation>Head 1/2 overlap along X (0~10 nozzles)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="15"/>
        <source>自动分页宽度(纸宽)(mm)</source>
        <translation>Auto split width (paper width) (mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="16"/>
        <source>机器实际长度(500~3500mm)</source>
        <translation>Machine length (500~3500mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="17"/>
        <source>线宽(1~20像素)</source>
        <translation>Line width (1~20 pixels)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="18"/>
        <source>打印起点调整(mm)</source>
        <translation>Print start adjustment (mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="19"/>
        <source>图形之间走纸向间距(0~250mm)</source>
        <translation>Gap between drawings along the feed (0~250mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="20"/>
        <source>X(走纸)轴每mm脉冲数(脉冲/mm):</source>
        <translation>X (feed) axis pulses per mm (pulses/mm):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="21"/>
        <source>Y轴(小车轴)每mm像素值(栅格/mm):</source>
        <translation>Y (carriage) axis pixels per mm (pixels/mm):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="22"/>
        <source>喷头左右两列距离(20~40栅格):</source>
        <translation>Distance between nozzle columns (20~40 pixels):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="23"/>
        <source>喷墨空走距离(40~200)(mm):</source>
        <translation>Idle run-up distance (40~200)(mm):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="24"/>
        <source>喷墨间隔脉冲数(4~20)(脉冲):</source>
        <translation>Pulses per jet pixel (4~20)(pulses):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="25"/>
        <source>小车起始速度(100~200)</source>
        <translation>Carriage start speed (100~200)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="26"/>
        <source>小车最大速度(400~999)</source>
        <translation>Carriage maximum speed (400~999)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="27"/>
        <source>刹车距离(15~60mm)</source>
        <translation>Brake distance (15~60mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="28"/>
        <source>Dxf文件单位(1,10,40,100,400)</source>
        <translation>DXF file unit (1,10,40,100,400)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="29"/>
        <source>绘图仪IP(重启生效):</source>
        <translation>Plotter IP (after restart):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="30"/>
        <source>启用1#喷头</source>
        <translation>Enable head 1</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="31"/>
        <source>启用2#喷头</source>
        <translation>Enable head 2</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="32"/>
        <source>双向打印</source>
        <translation>Bidirectional printing</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="33"/>
        <source>自动清洗喷头</source>
        <translation>Clean heads automatically</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="34"/>
        <source>宽幅模式(超宽时先旋转再分页)</source>
        <translation>Wide mode (rotate before splitting when too wide)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="35"/>
        <source>自动开始打印</source>
        <translation>Start printing automatically</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="36"/>
        <source>在图形结尾添加虚线标记</source>
        <translation>Add a dashed mark at the end of each drawing</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="37"/>
        <source>自动删除列表中已经完成的项</source>
        <translation>Remove finished jobs from the list automatically</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="38"/>
        <source>打印完成后X轴回原点(仅对桌面式打印有效)</source>
        <translation>Return X to origin after printing (desktop type only)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="39"/>
        <source>桌面式打印</source>
        <translation>Desktop-type printing</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="40"/>
        <source>备份打印文件到数据目录下的&quot;bak&quot;目录中</source>
        <translation>Back up plot files to the "bak" folder of the data directory</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="41"/>
        <source>当前设置的目录非空，
如果设置成自动绘图目录，
当前目录下的文件将被删除。
是否继续？</source>
        <translation>The chosen directory is not empty.
If it becomes an automatic plot directory,
the files in it will be deleted.
Continue?</translation>
    </message>
</context>
<context>
    <name>brontel::gui::MainWindow</name>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="156"/>
        <source>文件(&amp;F)</source>
        <translation>File(&amp;F)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="157"/>
        <source>添加打印文件(plt,dxf)	(&amp;A)</source>
        <translation>Add Print File (plt, dxf)	(&amp;A)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="158"/>
        <source>打开调机文件	(&amp;T)</source>
        <translation>Open Test Plot	(&amp;T)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="165"/>
        <source>打开保存的工作列表	(&amp;O)</source>
        <translation>Open Saved Job List	(&amp;O)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="167"/>
        <source>保存当前工作列表	(&amp;S)</source>
        <translation>Save Job List	(&amp;S)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="169"/>
        <source>当前列表导出为plt	(&amp;E)</source>
        <translation>Export List as PLT	(&amp;E)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="171"/>
        <source>退出	(&amp;X)</source>
        <translation>Exit	(&amp;X)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="173"/>
        <source>编辑(&amp;E)</source>
        <translation>Edit(&amp;E)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="174"/>
        <source>撤销	(Ctrl+Z)</source>
        <translation>Undo	(Ctrl+Z)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="175"/>
        <source>重做	(Ctrl+Y)</source>
        <translation>Redo	(Ctrl+Y)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="177"/>
        <source>Language(&amp;L)</source>
        <translation>Language(&amp;L)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="179"/>
        <source>简体中文	(&amp;S)</source>
        <translation>Simplified Chinese	(&amp;S)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="179"/>
        <source>English	(&amp;E)</source>
        <translation>English	(&amp;E)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="179"/>
        <source>Turkey	(&amp;T)</source>
        <translation>Turkish	(&amp;T)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="179"/>
        <source>Korean	(&amp;K)</source>
        <translation>Korean	(&amp;K)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="188"/>
        <source>设置(&amp;S)</source>
        <translation>Settings(&amp;S)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="189"/>
        <source>联机方式</source>
        <translation>Connection</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="192"/>
        <source>网口</source>
        <translation>Network</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="201"/>
        <source>机器参数	(&amp;P)</source>
        <translation>Machine Parameters	(&amp;P)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="202"/>
        <source>厂商设置	(&amp;F)</source>
        <translation>Vendor Settings	(&amp;F)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="203"/>
        <source>绘图单位	(&amp;U)</source>
        <translation>Plot Unit	(&amp;U)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="205"/>
        <source>帮助(&amp;H)</source>
        <translation>Help(&amp;H)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="206"/>
        <source>关于 Brontel(&amp;A)...</source>
        <translation>About Brontel(&amp;A)...</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="209"/>
        <source>添加一个plt文件</source>
        <translation>Add a PLT file</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="210"/>
        <source>导出列表为plt文件</source>
        <translation>Export the list as a PLT file</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="214"/>
        <location filename="../../src/gui/MainWindow.cpp" line="216"/>
        <source>放大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="217"/>
        <location filename="../../src/gui/MainWindow.cpp" line="219"/>
        <source>缩小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="224"/>
        <location filename="../../src/gui/MainWindow.cpp" line="225"/>
        <source>适合屏幕</source>
        <translation>Fit to Screen</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="244"/>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="255"/>
        <source>添加plt</source>
        <translation>Add PLT</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="211"/>
        <location filename="../../src/gui/MainWindow.cpp" line="257"/>
        <source>设置机器参数</source>
        <translation>Machine Parameters</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="259"/>
        <source>删除任务</source>
        <translation>Delete Jobs</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="261"/>
        <source>隐藏窗口</source>
        <translation>Hide Window</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="262"/>
        <source>控制面板</source>
        <translation>Control Panel</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="345"/>
        <location filename="../../src/gui/MainWindow.cpp" line="363"/>
        <source>喷墨打印任务(*.sptask)</source>
        <translation>Inkjet job list (*.sptask)</translation>
    </message>
</context>
<context>
    <name>brontel::gui::NumberInputDialog</name>
    <message>
        <location filename="../../src/gui/NumberInputDialog.cpp" line="14"/>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <location filename="../../src/gui/NumberInputDialog.cpp" line="15"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../src/gui/NumberInputDialog.cpp" line="30"/>
        <source>请输入一个数字。</source>
        <translation>Please enter a number.</translation>
    </message>
</context>
<context>
    <name>brontel::gui::PasswordDialog</name>
    <message>
        <location filename="../../src/gui/PasswordDialog.cpp" line="12"/>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <location filename="../../src/gui/PasswordDialog.cpp" line="15"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../src/gui/PasswordDialog.cpp" line="19"/>
        <source>请输入密码:</source>
        <translation>Password:</translation>
    </message>
</context>
<context>
    <name>brontel::gui::PltUnitDialog</name>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="15"/>
        <source>下次打开plt时不弹出此对话框</source>
        <translation>Don&apos;t show this dialog the next time a PLT file is opened</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="17"/>
        <source>plt文件单位</source>
        <translation>PLT File Unit</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="23"/>
        <source>提示:
    对于大多数CAD软件输出的plt, 1个数据单位代表0.0250mm, 这里应该选择“0.0250mm(常规)” 但某些软件(如格博)输出的plt, 1个数据单位代表1mil(即0.0254mm), 这里应该选择“0.0254mm” 如果选择了不合适的绘图单位, 会导致输出的图形尺寸有偏差.</source>
        <translation>Note:
    In PLT files written by most CAD programs one unit is 0.0250 mm: choose &quot;0.0250mm&quot;. Some programs (Gerber, for example) write one unit as 1 mil (0.0254 mm): choose &quot;0.0254mm&quot; for those. With the wrong unit the plotted size is off.</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="28"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="29"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="34"/>
        <source>绘图单位</source>
        <translation>Plot unit</translation>
    </message>
</context>
<context>
    <name>brontel::gui::VendorDialog</name>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="12"/>
        <source>在参数设置界面显示数据目录2</source>
        <translation>Show data directory 2 in the machine parameters</translation>
    </message>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="13"/>
        <source>允许移动选中的曲线</source>
        <translation>Allow moving the selected curves</translation>
    </message>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="15"/>
        <source>厂商设置</source>
        <translation>Vendor Settings</translation>
    </message>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="21"/>
        <source>定制功能</source>
        <translation>Custom Functions</translation>
    </message>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="25"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
