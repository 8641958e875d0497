// The job-starter and folder threads: which messages they send, in which order.
#include "LockedNotifier.h"

#include "driver/EngineThreads.h"
#include "platform/FileUtil.h"
#include "platform/FrameLoop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

using namespace brontel;
using namespace brontel::test;
using namespace std::chrono_literals;

namespace {

struct NoLink : IPlotterLink {
    int SendCommand(uint8_t) override { return -1; }
    int SendQuery(uint8_t, std::span<const uint8_t>, std::span<uint8_t>) override { return -1; }
    int SendCommandData(uint8_t, std::span<const uint8_t>) override { return -1; }
    int SendRasterData(std::span<const uint8_t>, int) override { return -1; }
};

struct Message {
    FrameMessage message;
    uintptr_t wParam;
    friend bool operator==(const Message&, const Message&) = default;
};

// A worker thread against a frame pumped by the test, which stops the
// worker (closing flag) once it has seen `wanted` messages.
struct WorkerRig {
    EngineState state;
    NoLink link;
    LockedNotifier notifier;
    Sleeper sleeper {0.01};
    std::atomic<bool> exiting {false};
    size_t wanted = 0;
    std::vector<Message> seen;
    FrameLoop frame {[this](FrameMessage m, uintptr_t w) {
        seen.push_back({m, w});
        if (seen.size() >= wanted)
            exiting = true;
        return 0L;
    }};
    EngineEnv env {state, link, frame, notifier, sleeper, exiting};

    // Pumps until the worker ends; bounded.
    void Serve(std::thread& worker)
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!exiting && std::chrono::steady_clock::now() < deadline)
            frame.Pump(5ms);
        exiting = true;
        frame.Shutdown();
        worker.join();
    }
};

std::string TempFile(const std::string& name)
{
    return (std::filesystem::path(testing::TempDir()) / name).string();
}

struct FolderCase {
    const char* name;
    bool autosave;
    int autoDelFinish;
};

class FolderThread : public testing::TestWithParam<FolderCase> {};

} // namespace

TEST_P(FolderThread, RestoresOnceThenScansBothFoldersAndDeletesEveryFourthCycle)
{
    const FolderCase c = GetParam();
    const std::string autosave = TempFile(std::string("folder_") + c.name + ".sptask");
    std::filesystem::remove(autosave);
    if (c.autosave) {
        ASSERT_TRUE(WriteFileAtomic(autosave, "x", 1));
    }
    std::vector<Message> expected;
    if (c.autosave)
        expected.push_back({WM_LOAD_AUTOSAVE, 0});
    for (int cycle = 1; cycle <= 8; ++cycle) {
        expected.push_back({WM_SCAN_PLOT_DIR, 0});
        expected.push_back({WM_SCAN_PLOT_DIR, 1});
        if (c.autoDelFinish && cycle % 4 == 0)
            expected.push_back({WM_DELETE_DONE_JOBS, 0});
    }
    WorkerRig rig;
    rig.wanted = expected.size();
    std::atomic<int> autoDelFinish {c.autoDelFinish};
    std::thread worker(RunFolder, std::cref(rig.env), std::cref(autoDelFinish), std::cref(autosave));
    rig.Serve(worker);
    EXPECT_EQ(rig.seen, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderThread,
                         testing::Values(FolderCase {"AutosaveAndDelete", true, 1},
                                         FolderCase {"NoAutosave", false, 1},
                                         FolderCase {"NoDelete", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JobStarter, AsksForTheNextJobOnlyWhileNoPlotThreadExists)
{
    WorkerRig rig;
    rig.wanted = 3;
    rig.state.pPlotThread = true;
    std::thread worker(RunJobStarter, std::cref(rig.env));
    // Fifty of its turns with a plot running: not one request.
    const auto end = std::chrono::steady_clock::now() + 250ms;
    while (std::chrono::steady_clock::now() < end)
        rig.frame.Pump(5ms);
    EXPECT_TRUE(rig.seen.empty());
    rig.state.pPlotThread = false;
    rig.Serve(worker);
    EXPECT_EQ(rig.seen, (std::vector<Message>(3, {WM_START_NEXT_JOB, 0})));
}

TEST(JobStarter, EndsPromptlyWhenTheEngineShutsDown)
{
    WorkerRig rig;
    Sleeper slow(1000.0);  // each turn's pause lasts over eight minutes
    EngineEnv env {rig.state, rig.link, rig.frame, rig.notifier, slow, rig.exiting};
    std::thread worker(RunJobStarter, std::cref(env));
    std::this_thread::sleep_for(20ms);
    const auto start = std::chrono::steady_clock::now();
    slow.Interrupt();
    worker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 60s);
}
