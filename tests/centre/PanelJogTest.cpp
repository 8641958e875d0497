#include "centre/PanelJog.h"

#include <gtest/gtest.h>

#include <vector>

namespace brontel {
namespace {

// A five-slot queue that records what it took, as the plot centre's does.
struct Queue {
    std::vector<uint8_t> taken;
    size_t room = 5;
    int operator()(uint8_t code)
    {
        if (taken.size() >= room)
            return -1;
        taken.push_back(code);
        return 0;
    }
    std::function<int(uint8_t)> Fn() { return [this](uint8_t c) { return (*this)(c); }; }
};

TEST(PanelJog, PressAndReleaseQueueTheJogThenTheStop)
{
    Queue q;
    PanelJog jog(q.Fn());
    jog.Press(PanelButton::JogUp);
    EXPECT_TRUE(jog.Jogging());
    jog.Release();
    EXPECT_FALSE(jog.Jogging());
    EXPECT_EQ(q.taken, (std::vector<uint8_t> {3, 1}));
}

TEST(PanelJog, AnyButtonsReleaseQueuesTheStopButOnlyJogsPress)
{
    Queue q;
    PanelJog jog(q.Fn());
    jog.Press(PanelButton::Pause);
    jog.Release();
    EXPECT_EQ(q.taken, (std::vector<uint8_t> {1}));
}

TEST(PanelJog, ALostReleaseStopsARunningJogOnlyOnce)
{
    Queue q;
    PanelJog jog(q.Fn());
    jog.Abandon();  // nothing runs: nothing to stop
    jog.Press(PanelButton::JogLeft);
    jog.Abandon();
    jog.Abandon();
    EXPECT_EQ(q.taken, (std::vector<uint8_t> {4, 1}));
}

TEST(PanelJog, ASecondJogWaitsForTheFirstToStop)
{
    Queue q;
    PanelJog jog(q.Fn());
    jog.Press(PanelButton::JogRight);
    jog.Press(PanelButton::JogDown);
    jog.Release();
    jog.Press(PanelButton::JogDown);
    jog.Release();
    EXPECT_EQ(q.taken, (std::vector<uint8_t> {5, 1, 2, 1}));
}

TEST(PanelJog, AStopThatFoundTheQueueFullIsOwedUntilThereIsRoom)
{
    Queue q;
    q.room = 1;
    PanelJog jog(q.Fn());
    jog.Press(PanelButton::JogUp);
    jog.Release();
    EXPECT_TRUE(jog.StopOwed());
    EXPECT_TRUE(jog.Retry());
    // No new jog may start while the old one's stop is owed.
    q.room = 5;
    jog.Press(PanelButton::JogDown);
    EXPECT_FALSE(jog.Retry());
    EXPECT_EQ(q.taken, (std::vector<uint8_t> {3, 1}));
}

TEST(PanelJog, AJogThatFoundTheQueueFullOwesNothing)
{
    Queue q;
    q.room = 0;
    PanelJog jog(q.Fn());
    jog.Press(PanelButton::JogUp);
    EXPECT_FALSE(jog.Jogging());
    jog.Release();
    EXPECT_FALSE(jog.StopOwed());
}

} // namespace
} // namespace brontel
