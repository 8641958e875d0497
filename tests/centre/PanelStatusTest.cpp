#include "centre/PanelStatus.h"

#include <gtest/gtest.h>

namespace brontel {
namespace {

struct StatusCase {
    const char* name;
    bool online;
    uint8_t state;
    int32_t done;
    int32_t total;
    int language;
    const char* text;
};

class StatusTextCases : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusTextCases, Shows)
{
    const StatusCase& c = GetParam();
    PanelSnapshot s;
    s.online = c.online;
    s.stateByte = c.state;
    s.bandsDone = c.done;
    s.bandCount = c.total;
    EXPECT_EQ(StatusText(s, c.language), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusTextCases,
                         testing::Values(
                             StatusCase {"OfflineChinese", false, 1, 0, 0, 0, "已脱机..."},
                             StatusCase {"OfflineEnglish", false, 4, 1, 2, 1, "Offline..."},
                             StatusCase {"OfflineTurkish", false, 1, 0, 0, 2, "Bagli degil..."},
                             StatusCase {"OfflineKorean", false, 1, 0, 0, 3, "연결 끊김..."},
                             StatusCase {"ReadyTurkishReadsEnglish", true, 1, 0, 0, 2, "Ready"},
                             StatusCase {"ReadyKorean", true, 1, 0, 0, 3, "준비 완료"},
                             StatusCase {"ReadyChinese", true, 1, 0, 0, 0, "准备就绪"},
                             StatusCase {"LinkDownByteWhileOnline", true, 255, 0, 0, 0, "Offline"},
                             StatusCase {"PlottingThirdEnglish", true, 4, 1, 3, 1, "Plotting 33.33%"},
                             StatusCase {"PlottingChinese", true, 4, 1, 4, 0, "工作中,完成25.00%"},
                             StatusCase {"PlottingKorean", true, 4, 1, 2, 3, "인쇄 중 50.00%"},
                             StatusCase {"PlottingWithoutBandsIsEmpty", true, 4, 0, 0, 1, ""},
                             StatusCase {"PausedEnglish", true, 6, 2, 3, 1, "Paused...66.67%"},
                             StatusCase {"PausedKorean", true, 6, 1, 1, 3, "일시 정지...100.00%"},
                             StatusCase {"CleaningChinese", true, 2, 0, 0, 0, "清洗喷头..."},
                             StatusCase {"CleaningKoreanReadsEnglish", true, 2, 0, 0, 3, "Plot Test..."},
                             StatusCase {"PaperJamChinese", true, 9, 0, 0, 0, "小车移动超时，可能卡纸"},
                             StatusCase {"PaperJamEnglish", true, 9, 0, 0, 1, "Car Move Time Out,Paper Jam?"},
                             StatusCase {"UndefinedState", true, 17, 0, 0, 1, "Error code 17"},
                             StatusCase {"UndefinedStateChinese", true, 200, 0, 0, 0, "Error code 200"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PositionText, RoundsToWholeMillimetres)
{
    EXPECT_EQ(PositionTextX(12.5), "X:12 mm");  // printf rounds half to even
    EXPECT_EQ(PositionTextX(-0.4), "X:-0 mm");
    EXPECT_EQ(PositionTextY(1999.6), "Y:2000 mm");
}

} // namespace
} // namespace brontel
