// The plot centre as a front end uses it, on a USB plotter in memory that
// answers as a ready plotter.
#include "EngineRig.h"

#include "link/Protocol.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace brontel::test {
namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PlotCentre, AddFilesGivesEveryFileAJobOrAReason)
{
    EngineRig rig({.startWorkers = false});
    WriteFile(rig.dir / "square.plt", "IN;SP1;PU0,0;PD4000,0,4000,4000,0,4000,0,0;");
    WriteFile(rig.dir / "empty.plt", "IN;SP1;PU0,0;");
    WriteFile(rig.dir / "broken.sptask", "not a task file");
    const std::vector<std::string> paths {(rig.dir / "square.plt").string(), (rig.dir / "empty.plt").string(),
                                          (rig.dir / "missing.plt").string(), rig.dir.string(),
                                          (rig.dir / "broken.sptask").string()};

    const auto results = rig.centre.AddFiles(paths);

    ASSERT_EQ(results.size(), paths.size());
    EXPECT_TRUE(results[0].ok()) << results[0].error;
    EXPECT_EQ(results[0].jobs, 1);
    for (size_t i = 1; i < results.size(); ++i) {
        EXPECT_EQ(results[i].path, paths[i]);
        EXPECT_FALSE(results[i].ok()) << paths[i];
        EXPECT_EQ(results[i].jobs, 0);
    }
    EXPECT_NE(results[1].error.find("no drawing found"), std::string::npos) << results[1].error;
    EXPECT_NE(results[2].error.find("No such file"), std::string::npos) << results[2].error;
    EXPECT_EQ(results[3].error, "is a directory");
    ASSERT_EQ(rig.doc.Pages().size(), 1u);

    // Two snapshots each: after the next file the first undo keeps the
    // list, the second takes that file out again.
    const std::vector<std::string> again {paths[0]};
    ASSERT_TRUE(rig.centre.AddFiles(again)[0].ok());
    ASSERT_EQ(rig.doc.Pages().size(), 2u);
    rig.doc.Undo();
    EXPECT_EQ(rig.doc.Pages().size(), 2u);
    rig.doc.Undo();
    EXPECT_EQ(rig.doc.Pages().size(), 1u);
}

TEST(PlotCentre, StartMakesTheFirstManualJobAutoOnlyWhenNoneIsAuto)
{
    EngineRig rig({.startWorkers = false});
    rig.doc.AddPage(TestPage("done", 50, 50, JOB_DONE));
    rig.doc.AddPage(TestPage("first", 50, 50, JOB_MANUAL));
    rig.doc.AddPage(TestPage("second", 50, 50, JOB_MANUAL));

    EXPECT_TRUE(rig.centre.ClickButton(PanelButton::Start));
    EXPECT_FALSE(rig.centre.ClickButton(PanelButton::Start));  // the job starter will take the Auto one

    EXPECT_EQ(rig.State(0), JOB_DONE);
    EXPECT_EQ(rig.State(1), JOB_AUTO);
    EXPECT_EQ(rig.State(2), JOB_MANUAL);
}

TEST(PlotCentre, NoLinkTrafficOnTheThreadThatOwnsTheJobList)
{
    EngineRig rig({});
    rig.doc.AddPage(TestPage("a", 100, 50));
    // The plotter in memory is ready at once, so the job ends right after
    // its start; what matters is where the start was sent from.
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.usb->Count(cmd::StartJob) >= 1 && rig.State(0) != JOB_PRINTING; }));
    rig.Close();
    for (const UsbEvent& e : rig.usb->Events())
        EXPECT_NE(e.thread, std::this_thread::get_id()) << "code " << int(e.code);
}

TEST(PlotCentre, AStartThePlotterRefusesReturnsThatJobAloneToManual)
{
    EngineRig rig({});
    rig.usb->FailCode(cmd::StartJob);
    rig.doc.AddPage(TestPage("a", 50, 50));
    rig.doc.AddPage(TestPage("b", 50, 50));
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.AllIn(JOB_MANUAL); }));
    rig.Close();
    // Each was tried in turn: the second kept its turn after the first failed.
    EXPECT_EQ(rig.view.History(0), (std::vector<int> {JOB_PRINTING, JOB_MANUAL}));
    EXPECT_EQ(rig.view.History(1), (std::vector<int> {JOB_AUTO, JOB_PRINTING, JOB_MANUAL}));
    EXPECT_TRUE(rig.notifier.Messages().empty());
}

TEST(PlotCentre, SavedParametersGoToThePlotterOnlyWhenOnline)
{
    EngineRig rig({.startWorkers = false});
    MachineParams mp = rig.centre.Machine();
    mp.byLineWidth = 3;
    EXPECT_EQ(rig.centre.SaveMachineParams(mp), MachineParamsSave::Offline);
    EXPECT_EQ(rig.centre.OfflineParamsText(), "Offline");
    EXPECT_EQ(rig.centre.Machine().byLineWidth, 3);  // kept in memory all the same

    rig.centre.Start(false);
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.state.bOnline.load(); }));
    EXPECT_EQ(rig.centre.SaveMachineParams(mp), MachineParamsSave::Queued);
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.usb->Count(cmd::WriteParams) == 1; }));
}

struct OverrideCase {
    const char* name;
    const char* field;
    const char* value;
    int writes;  // record writes after the link came up
};

class RecordOverrides : public testing::TestWithParam<OverrideCase> {};

TEST_P(RecordOverrides, HoldOverThePlottersRecord)
{
    const OverrideCase& c = GetParam();
    PlotCentreConfig config;
    config.machineOverrides = {{c.field, c.value}};
    EngineRig rig({}, std::move(config));
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.state.bOnline.load() && rig.usb->Count(cmd::StatusPoll) >= 2; }));
    EXPECT_EQ(rig.usb->Count(cmd::WriteParams), c.writes);
    EXPECT_EQ(rig.centre.Machine().byLineWidth, std::stoi(c.value));
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordOverrides,
                         testing::Values(OverrideCase {"ChangedIsWrittenBack", "byLineWidth", "3", 1},
                                         OverrideCase {"SameAsThePlotterIsNotWritten", "byLineWidth", "1", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlotCentre, AHead2OffsetThatWouldCutInkRefusesTheJob)
{
    PlotCentreConfig config;
    config.machineOverrides = {{"byHead2Pos", "250"}};
    EngineRig rig({}, std::move(config));
    rig.doc.AddPage(TestPage("a", 100, 50));
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.State(0) == JOB_MANUAL; }));
    rig.Close();
    EXPECT_EQ(rig.usb->Count(cmd::StartJob), 0);  // nothing reached the plotter
    const auto messages = rig.notifier.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("byHead2Pos"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("250"), std::string::npos) << messages[0];
}

TEST(PlotCentre, ARecordOutOfItsRangesStartsNoJob)
{
    PlotCentreConfig config;
    config.machineOverrides = {{"wXCalib", "100"}};  // 10 mm for a metre: a rewritten calibration
    EngineRig rig({}, std::move(config));
    rig.doc.AddPage(TestPage("a", 100, 50));
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.State(0) == JOB_MANUAL; }));
    rig.Close();
    EXPECT_EQ(rig.usb->Count(cmd::StartJob), 0);
    const auto messages = rig.notifier.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("wXCalib=100 (2000~50000)"), std::string::npos) << messages[0];
}

TEST(PlotCentre, AFixedAddressHoldsWhateverTheRecordSays)
{
    EngineState state;
    test::LockedNotifier notifier;
    EngineLinkHost host(state, notifier);
    state.machine.Set(StartupDefaults(0x0900007F));  // 127.0.0.9, as a plotter might report
    EXPECT_EQ(host.PlotterAddress(), 0x0900007Fu);
    state.fixedAddress = 0x0100007F;
    EXPECT_EQ(host.PlotterAddress(), 0x0100007Fu);
}

TEST(PlotCentre, WakeHookRunsWhenAWorkerWaitsForTheFrame)
{
    EngineRig rig({.startWorkers = false});
    std::atomic<int> wakes {0};
    rig.centre.SetWakeHook([&] { ++wakes; });
    rig.centre.Start(false);
    // The job starter asks the frame every tick.
    ASSERT_TRUE(rig.PumpUntil([&] { return wakes.load() >= 2; }));
}

TEST(PlotCentre, SnapshotShowsTheStateAndThePositionInMillimetres)
{
    EngineRig rig({.startWorkers = false});
    EXPECT_EQ(rig.centre.StatusText(), "Offline...");
    rig.centre.Start(false);
    PanelSnapshot s;
    ASSERT_TRUE(rig.PumpUntil([&] {
        s = rig.centre.Snapshot();
        return s.xMm.has_value() && s.yMm.has_value();
    }));
    EXPECT_TRUE(s.online);
    EXPECT_EQ(s.State(), state::Ready);
    EXPECT_EQ(rig.centre.StatusText(), "Ready");
    EXPECT_EQ(PositionTextX(*s.xMm), "X:20 mm");  // 1200 pulses at 60.8 a millimetre
    EXPECT_EQ(PositionTextY(*s.yMm), "Y:14 mm");  // 340 pulses at 4 a pixel, 6.153 pixels a millimetre
    // Kept while no new reading has come.
    EXPECT_TRUE(rig.centre.Snapshot().xMm.has_value());
}

TEST(PlotCentre, ApplySettingsIsTheRouteToTheWorkers)
{
    EngineRig rig({.language = 1, .startWorkers = false});
    rig.settings.m_nLanguage = 3;
    rig.settings.m_bConnectViaEth = 1;
    rig.settings.m_bAutoDelFinish = 1;
    EXPECT_EQ(rig.state.language.load(), 1);  // not before it is applied
    rig.centre.ApplySettings();
    EXPECT_EQ(rig.state.language.load(), 3);
    EXPECT_TRUE(rig.state.connectViaEth.load());
    EXPECT_EQ(rig.state.autoDelFinish.load(), 1);
    EXPECT_EQ(rig.centre.StatusText(), "연결 끊김...");
}

} // namespace
} // namespace brontel::test
