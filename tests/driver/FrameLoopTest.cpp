#include "platform/FrameLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

using namespace brontel;
using namespace std::chrono_literals;

namespace {

struct Handled {
    std::thread::id thread;
    FrameMessage message;
    uintptr_t wParam;
};

} // namespace

TEST(FrameLoop, SendWaitsForTheHandlerOnThePumpingThread)
{
    std::vector<Handled> handled;
    FrameLoop frame([&](FrameMessage m, uintptr_t w) {
        handled.push_back({std::this_thread::get_id(), m, w});
        return static_cast<long>(w) * 10;
    });
    auto sent = std::async(std::launch::async, [&] { return frame.Send(WM_SCAN_PLOT_DIR, 1); });
    int runs = 0;
    for (int i = 0; i < 1000 && runs == 0; ++i)
        runs = frame.Pump(10ms);
    EXPECT_EQ(sent.get(), 10);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].thread, std::this_thread::get_id());
    EXPECT_EQ(handled[0].message, WM_SCAN_PLOT_DIR);
}

TEST(FrameLoop, SendFromInsideAHandlerRunsAtOnce)
{
    std::vector<FrameMessage> handled;
    FrameLoop* self = nullptr;
    FrameLoop frame([&](FrameMessage m, uintptr_t) {
        handled.push_back(m);
        if (m == WM_PLOT_DONE)
            return self->Send(WM_DELETE_DONE_JOBS, 0) + 1;
        return 5L;
    });
    self = &frame;
    auto sent = std::async(std::launch::async, [&] { return frame.Send(WM_PLOT_DONE, 1); });
    for (int i = 0; i < 1000 && frame.Pump(10ms) == 0; ++i) {
    }
    EXPECT_EQ(sent.get(), 6);
    EXPECT_EQ(handled, (std::vector<FrameMessage> {WM_PLOT_DONE, WM_DELETE_DONE_JOBS}));
}

TEST(FrameLoop, AfterShutdownSendFailsAndWaitingSendersAreReleased)
{
    std::atomic<int> runs {0};
    FrameLoop frame([&](FrameMessage, uintptr_t) { return ++runs; });
    // Nobody pumps: the sender waits until the frame shuts down.
    auto waiting = std::async(std::launch::async, [&] { return frame.Send(WM_START_NEXT_JOB, 0); });
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
    frame.Shutdown();
    EXPECT_EQ(waiting.get(), kFrameGone);
    EXPECT_EQ(frame.Send(WM_START_NEXT_JOB, 0), kFrameGone);
    EXPECT_EQ(frame.Pump(1ms), 0);
    EXPECT_EQ(runs.load(), 0);
}
