#include "LockedNotifier.h"

#include "driver/JobController.h"

#include "model/TaskFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

using namespace brontel;

namespace {

struct FakeEngine : IPlotEngine {
    bool running = false;
    uint8_t status = 1;
    int startResult = 0;
    std::vector<std::string> started;
    int ended = 0;
    bool PlotRunning() const override { return running; }
    uint8_t LastStatus() const override { return status; }
    int StartJob(const COnePage& page) override
    {
        started.push_back(page.m_strFile);
        if (startResult == 0)
            running = true;
        return startResult;
    }
    void PlotEnded() override { running = false; ++ended; }
};

struct FakeView : IJobListView {
    int refreshes = 0;
    int shown = -1;
    void RefreshList() override { ++refreshes; }
    void ShowPage(int index) override { shown = index; }
};

std::unique_ptr<COnePage> Job(const std::string& name, int state, int copies = 1, bool withCurve = true)
{
    auto page = std::make_unique<COnePage>();
    page->m_strFile = name;
    page->m_nState = state;
    page->m_nCopies = copies;
    if (withCurve)
        page->AddCurve().m_points = {{0, 0}, {400, 400}};
    page->CalcExtents();
    return page;
}

struct Fixture : testing::Test {
    CBrontelDoc doc;
    FakeEngine engine;
    FakeView view;
    test::LockedNotifier notifier;
    std::atomic<bool> exiting {false};
    // One directory per test: ctest runs the tests of this file in parallel.
    std::filesystem::path dir = std::filesystem::path(testing::TempDir())
        / (std::string("jobcontroller_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    JobController ctl {doc, engine, view, notifier, exiting, (dir / "last2_10_11.sptask").string()};

    void SetUp() override
    {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    int State(int i) { return doc.PageAt(i)->m_nState; }
};

} // namespace

TEST_F(Fixture, StartsFirstAutoJobWithCurvesDroppingEmptyOnes)
{
    doc.AddPage(Job("manual", JOB_MANUAL));
    doc.AddPage(Job("empty", JOB_AUTO, 1, false));
    doc.AddPage(Job("second", JOB_AUTO));
    EXPECT_EQ(ctl.Handle(WM_START_NEXT_JOB, 0), 0);
    ASSERT_EQ(doc.Count(), 2u);
    EXPECT_EQ(engine.started, std::vector<std::string>{"second"});
    EXPECT_EQ(State(1), JOB_PRINTING);
    EXPECT_EQ(view.shown, 1);
}

TEST_F(Fixture, NothingStartsWhilePlottingOrNotReady)
{
    doc.AddPage(Job("a", JOB_AUTO));
    engine.status = 4;
    EXPECT_EQ(ctl.Handle(WM_START_NEXT_JOB, 0), -1);
    engine.status = 1;
    engine.running = true;
    EXPECT_EQ(ctl.Handle(WM_START_NEXT_JOB, 0), -1);
    EXPECT_TRUE(engine.started.empty());
}

TEST_F(Fixture, CopiesReturnToAutoThenDone)
{
    doc.AddPage(Job("a", JOB_AUTO, 2));
    ctl.Handle(WM_START_NEXT_JOB, 0);
    EXPECT_EQ(ctl.Handle(WM_PLOT_DONE, 1), 1);
    EXPECT_FALSE(engine.running);
    EXPECT_EQ(State(0), JOB_AUTO);
    ctl.Handle(WM_START_NEXT_JOB, 0);
    ctl.Handle(WM_PLOT_DONE, 1);
    EXPECT_EQ(State(0), JOB_DONE);
}

TEST_F(Fixture, AbortTurnsPlottedAndAutoJobsManual)
{
    doc.AddPage(Job("a", JOB_AUTO));
    doc.AddPage(Job("b", JOB_AUTO));
    doc.AddPage(Job("c", JOB_DONE));
    ctl.Handle(WM_START_NEXT_JOB, 0);
    ctl.Handle(WM_PLOT_DONE, 2);
    EXPECT_EQ(State(0), JOB_MANUAL);
    EXPECT_EQ(State(1), JOB_MANUAL);
    EXPECT_EQ(State(2), JOB_DONE);
    EXPECT_EQ(engine.ended, 1);
}

TEST_F(Fixture, RefusedStartReturnsJobToManual)
{
    doc.AddPage(Job("a", JOB_AUTO));
    engine.startResult = -1;
    ctl.Handle(WM_START_NEXT_JOB, 0);
    EXPECT_EQ(State(0), JOB_MANUAL);
    EXPECT_FALSE(engine.running);
}

TEST_F(Fixture, DeleteDoneRefusedWhileClosing)
{
    doc.AddPage(Job("a", JOB_DONE));
    exiting = true;
    EXPECT_EQ(ctl.Handle(WM_DELETE_DONE_JOBS, 0), -1);
    EXPECT_EQ(doc.Count(), 1u);
    exiting = false;
    EXPECT_EQ(ctl.Handle(WM_DELETE_DONE_JOBS, 0), 0);
    EXPECT_EQ(doc.Count(), 0u);
}

TEST_F(Fixture, CloseSavesAndNextStartRestores)
{
    doc.AddPage(Job("a", JOB_AUTO));
    doc.AddPage(Job("b", JOB_MANUAL));
    ASSERT_TRUE(ctl.SaveOnClose());

    CBrontelDoc next;
    FakeEngine engine2;
    FakeView view2;
    JobController ctl2(next, engine2, view2, notifier, exiting, (dir / "last2_10_11.sptask").string());
    EXPECT_EQ(ctl2.Handle(WM_LOAD_AUTOSAVE, 0), 0);
    ASSERT_EQ(next.Count(), 2u);
    EXPECT_EQ(next.PageAt(0)->m_nState, JOB_AUTO);
    // Written again at once, so a crash now loses nothing.
    EXPECT_TRUE(std::filesystem::exists(dir / "last2_10_11.sptask"));
    EXPECT_TRUE(notifier.Messages().empty());
}

TEST_F(Fixture, AnUnreadableSavedListIsReportedAndKeptAside)
{
    const auto path = dir / "last2_10_11.sptask";
    std::ofstream(path, std::ios::binary) << "not a task file";
    doc.AddPage(Job("mine", JOB_MANUAL));
    EXPECT_EQ(ctl.Handle(WM_LOAD_AUTOSAVE, 0), -1);
    ASSERT_EQ(doc.Count(), 1u);

    const auto messages = notifier.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("the saved job list could not be read: "), std::string::npos) << messages[0];
    std::vector<std::filesystem::path> aside;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().starts_with("last2_10_11.sptask.bad-"))
            aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(messages[0].find(aside[0].string()), std::string::npos);

    // Closing with the list as it is neither deletes nor overwrites it.
    doc.DeleteAll();
    ASSERT_TRUE(ctl.SaveOnClose());
    std::ifstream kept(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a task file");
}

TEST_F(Fixture, EmptyListLeavesNoAutosave)
{
    EXPECT_TRUE(ctl.SaveOnClose());
    EXPECT_FALSE(std::filesystem::exists(dir / "last2_10_11.sptask"));

    // A crash copy written while jobs came in, all deleted since.
    doc.AddPage(Job("a", JOB_DONE));
    ASSERT_TRUE(ctl.SaveOnClose());
    doc.DeleteAll();
    EXPECT_TRUE(ctl.SaveOnClose());
    EXPECT_FALSE(std::filesystem::exists(dir / "last2_10_11.sptask"));
}

TEST_F(Fixture, ScanDispatchesToTheScanner)
{
    std::vector<int> scanned;
    ctl.SetScanner([&](int which) { scanned.push_back(which); return 0L; });
    ctl.Handle(WM_SCAN_PLOT_DIR, 0);
    ctl.Handle(WM_SCAN_PLOT_DIR, 1);
    EXPECT_EQ(scanned, (std::vector<int>{0, 1}));
}
