#include "driver/EngineTexts.h"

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

} // namespace brontel
