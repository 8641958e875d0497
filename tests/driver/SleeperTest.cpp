#include "driver/Sleeper.h"

#include <gtest/gtest.h>

#include <future>

using namespace brontel;
using namespace std::chrono_literals;

TEST(Sleeper, InterruptEndsAPauseAtOnceAndEveryLaterOne)
{
    Sleeper sleeper;
    auto pause = std::async(std::launch::async, [&] { return sleeper.Sleep(std::chrono::hours(1)); });
    EXPECT_EQ(pause.wait_for(20ms), std::future_status::timeout);
    sleeper.Interrupt();
    EXPECT_FALSE(pause.get());
    EXPECT_FALSE(sleeper.Sleep(std::chrono::hours(1)));
    EXPECT_TRUE(sleeper.Interrupted());
}

TEST(Sleeper, AScaledPauseRunsOutByItself)
{
    Sleeper sleeper(0.001);
    EXPECT_TRUE(sleeper.Sleep(std::chrono::milliseconds(500)));
}
