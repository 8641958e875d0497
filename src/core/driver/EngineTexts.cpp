#include "driver/EngineTexts.h"

#include <string>

namespace brontel {

std::string OutOfSizeText(int language)
{
    return language == 0 ? "超出机器幅宽！请重新设置右边据和纸张宽度！"
                         : "Out of size Y,plaese change para Y start,or open another plt";
}

std::string SendCommandErrorText()
{
    return "Send command error";
}

std::string StartPointText(int language, bool ok)
{
    if (language == 0)
        return ok ? "起点设置成功" : "起点设置失败";
    return ok ? "Set Start Point OK" : "Set Start Point Failed";
}

std::string SaveParamsFailedText(int language)
{
    return language == 0 ? "保存参数失败!" : "Failed To Save Parameter!";
}

std::string PlotterFaultText(int language, uint8_t state)
{
    const bool chinese = language == 0;
    switch (state) {
    case 7:
        return chinese ? "内存错误..." : "MEM ERROR...";
    case 8:
        return chinese ? "复位超时" : "Init Timeout...";
    case 9:
        return chinese ? "小车移动超时，可能卡纸" : "Car Move Time Out,Paper Jam?";
    default:
        return "Error code " + std::to_string(state);
    }
}

} // namespace brontel
