#include "centre/PanelRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace brontel {
namespace {

PanelSnapshot InState(uint8_t state, bool online = true, bool desktop = true)
{
    PanelSnapshot s;
    s.online = online;
    s.stateByte = state;
    s.desktop = desktop;
    return s;
}

struct ClickCase {
    const char* name;
    PanelButton button;
    uint8_t state;
    bool fanOn;
    int code;  // -1: nothing queued
};

class Clicks : public testing::TestWithParam<ClickCase> {};

TEST_P(Clicks, QueueTheirCommandOnlyInTheirState)
{
    const ClickCase& c = GetParam();
    const auto code = ClickCommand(c.button, InState(c.state), c.fanOn);
    EXPECT_EQ(code ? int(*code) : -1, c.code);
}

INSTANTIATE_TEST_SUITE_P(Cases, Clicks,
                         testing::Values(ClickCase {"CleanWhenReady", PanelButton::Clean, 1, false, 10},
                                         ClickCase {"CleanWhilePlotting", PanelButton::Clean, 4, false, -1},
                                         ClickCase {"PauseWhilePlotting", PanelButton::Pause, 4, false, 11},
                                         ClickCase {"PauseLooksAtLowBits", PanelButton::Pause, 0x14, false, 11},
                                         ClickCase {"PauseWhenReady", PanelButton::Pause, 1, false, -1},
                                         ClickCase {"CancelWhenPaused", PanelButton::DeleteJob, 6, false, 13},
                                         ClickCase {"CancelLooksAtLowBits", PanelButton::DeleteJob, 0x26, false, 13},
                                         ClickCase {"CancelWhilePlotting", PanelButton::DeleteJob, 4, false, -1},
                                         ClickCase {"FanOn", PanelButton::Fan, 1, true, 6},
                                         ClickCase {"FanOff", PanelButton::Fan, 1, false, 7},
                                         ClickCase {"FanWhilePaused", PanelButton::Fan, 6, true, -1},
                                         ClickCase {"SetStartPointAnyState", PanelButton::SetStartPoint, 4, false, 8},
                                         ClickCase {"ToStartPoint", PanelButton::ReturnToStartPoint, 1, false, 9},
                                         ClickCase {"ToOrigin", PanelButton::ReturnToOrigin, 1, false, 14},
                                         ClickCase {"JogClickQueuesNothing", PanelButton::JogUp, 1, false, -1},
                                         ClickCase {"StartIsTheCentres", PanelButton::Start, 6, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanelPresses, JogWhileHeldStopOnRelease)
{
    EXPECT_EQ(PressCommand(PanelButton::JogUp), 3);
    EXPECT_EQ(PressCommand(PanelButton::JogDown), 2);
    EXPECT_EQ(PressCommand(PanelButton::JogLeft), 4);
    EXPECT_EQ(PressCommand(PanelButton::JogRight), 5);
    EXPECT_EQ(PressCommand(PanelButton::Pause), std::nullopt);
    EXPECT_EQ(kReleaseCommand, 1);
}

TEST(PanelEnabling, FollowsTheStateByte)
{
    const std::vector<PanelButton> buttons {PanelButton::JogUp,     PanelButton::Clean,         PanelButton::Fan,
                                            PanelButton::DeleteJob, PanelButton::Pause,         PanelButton::Start,
                                            PanelButton::SetStartPoint, PanelButton::ReturnToOrigin};
    struct Row {
        PanelSnapshot snapshot;
        std::vector<bool> enabled;  // in the order of `buttons`
    };
    const Row rows[] = {
        {InState(1), {true, true, true, false, false, true, true, true}},
        {InState(6), {true, false, false, true, false, true, false, false}},
        {InState(4), {false, false, false, false, true, false, false, false}},
        {InState(1, false), {true, true, true, false, false, false, true, true}},  // Start needs the link
        {InState(1, true, false), {true, true, true, false, false, true, false, false}},
        {InState(9), {false, false, false, false, false, false, false, false}},
    };
    for (const Row& row : rows) {
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(ButtonEnabled(buttons[i], row.snapshot), row.enabled[i])
                << "button " << int(buttons[i]) << " state " << int(row.snapshot.stateByte);
    }
}

TEST(PanelProgress, MarkedOnlyWhileAPercentageIsShown)
{
    auto with = [](uint8_t state, int32_t bands, bool online = true) {
        PanelSnapshot s = InState(state, online);
        s.bandCount = bands;
        return ShowsPlotProgress(s);
    };
    EXPECT_TRUE(with(4, 3));
    EXPECT_TRUE(with(6, 3));
    EXPECT_FALSE(with(4, 0));
    EXPECT_FALSE(with(1, 3));
    EXPECT_FALSE(with(4, 3, false));
}

} // namespace
} // namespace brontel
