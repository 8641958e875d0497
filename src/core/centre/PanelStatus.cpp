/*
 * Builds the panel's status line and head position texts from a PanelSnapshot. StatusText checks
 * the link first, then gives plotting and paused their percentage, then looks up a fixed text per
 * state in FixedText. Any state byte without a text ends in a generic error line.
 */
#include "centre/PanelStatus.h"

#include "settings/Language.h"

#include <cstdio>

namespace brontel {

namespace {

std::string Format(const char* format, double value)
{
    // snprintf cuts output that is longer than 95 characters, and all formats used here are short.
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The percentage texts stay empty for a job without bands.
std::string Progress(const char* format, const PanelSnapshot& s)
{
    if (s.bandCount == 0)
        return {};
    // 100.0 makes the sum a double before dividing, with no int overflow. For example, 3 of 8
    // bands gives 3 × 100.0 / 8 = 37.5, shown as "Plotting 37.50%".
    return Format(format, s.bandsDone * 100.0 / s.bandCount);
}

const char* FixedText(uint8_t state, int language)
{
    using T = const char*;
    switch (state) {
    // These two texts are the same in every language.
    case state::LinkDown: return "Offline";
    case state::Initialising: return "Init...";
    case state::Ready: return LangText<T>(language, "准备就绪", "Ready", "준비 완료");
    case state::Cleaning: return LangText<T>(language, "清洗喷头...", "Plot Test...");
    case state::Processing: return LangText<T>(language, "正在处理数据...", "Processing...");
    case state::Finishing: return LangText<T>(language, "任务完成...", "Finishing...");
    case state::MemoryError: return LangText<T>(language, "内存错误...", "MEM ERROR...");
    case state::InitTimeout: return LangText<T>(language, "复位超时", "Init Timeout...");
    case state::CarriageTimeout:
        return LangText<T>(language, "小车移动超时，可能卡纸", "Car Move Time Out,Paper Jam?");
    case state::Plotting:
    case state::Paused:
        break;
    }
    // Plotting and Paused land here only after the caller has handled them. Any byte not named
    // above also returns nullptr, which sends StatusText to the error-code line.
    return nullptr;
}

} // namespace

std::string StatusText(const PanelSnapshot& s, int language)
{
    if (!s.online) {
        switch (language) {
        case kLangChinese: return "已脱机...";
        case kLangTurkish: return "Bagli degil...";
        case kLangKorean: return "연결 끊김...";
        default: return "Offline...";
        }
    }
    switch (s.State()) {
    case state::Plotting:
        // "%%" in the format prints a literal percent sign after the number.
        return Progress(LangText<const char*>(language, "工作中,完成%.2f%%", "Plotting %.2f%%", "인쇄 중 %.2f%%"), s);
    case state::Paused:
        return Progress(LangText<const char*>(language, "暂停,完成%.2f%%", "Paused...%.2f%%", "일시 정지...%.2f%%"), s);
    default:
        break;
    }
    if (const char* text = FixedText(s.State(), language))
        return text;
    // std::to_string takes the byte as an integer, so it prints as a decimal number and not as a
    // character.
    return "Error code " + std::to_string(s.stateByte);
}

std::string PositionTextX(double mm)
{
    // %.0f rounds to whole millimetres, so 12.6 becomes "X:13 mm".
    return Format("X:%.0f mm", mm);
}

std::string PositionTextY(double mm)
{
    return Format("Y:%.0f mm", mm);
}

} // namespace brontel
