#include "autoplot/FileSettleWatch.h"

#include <gtest/gtest.h>

using namespace brontel;
using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

namespace {
const TimePoint kT0 = TimePoint(std::chrono::seconds(1'700'000'000));
}

struct SettleStep {
    std::chrono::milliseconds now;       // clock, from kT0
    int64_t size;
    std::chrono::milliseconds modified;  // mtime, from kT0
    bool settled;
};

class FileSettle : public testing::TestWithParam<std::vector<SettleStep>> {};

TEST_P(FileSettle, FollowsSizeTimeAndQuietPeriod)
{
    TimePoint now = kT0;
    FileSettleWatch watch([&] { return now; });
    int pass = 0;
    for (const SettleStep& s : GetParam()) {
        now = kT0 + s.now;
        EXPECT_EQ(watch.IsSettled("/in/a.plt", s.size, kT0 + s.modified), s.settled) << "pass " << pass;
        watch.EndPass();
        ++pass;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FileSettle, testing::Values(
    // Complete before the program looked: taken on the first pass.
    std::vector<SettleStep>{{10s, 100, 0s, true}},
    // Fresh: waits for two quiet seconds, then is taken.
    std::vector<SettleStep>{{500ms, 100, 0s, false}, {1500ms, 100, 0s, false}, {2s, 100, 0s, true}},
    // Still growing: every pass that sees a change waits, even when the time is old.
    std::vector<SettleStep>{{10s, 100, 0s, true}, {11s, 200, 0s, false}, {12s, 200, 0s, true}},
    // Rewritten with the same size: the new time restarts the wait.
    std::vector<SettleStep>{{1s, 100, 0s, false}, {3s, 100, 2500ms, false}, {4s, 100, 2500ms, false},
                            {5s, 100, 2500ms, true}}));
