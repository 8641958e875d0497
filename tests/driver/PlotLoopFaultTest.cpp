// The plot loop against a plotter that misbehaves: faults and link loss
// after the last band, panel commands while the loop waits, raster transfers
// that never succeed, and acknowledgements held back while the plotter prints.
#include "EngineRig.h"
#include "FaultyPlotter.h"

#include "link/Protocol.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace brontel;
using namespace brontel::test;
using namespace std::chrono_literals;

namespace {

using Messages = std::vector<std::string>;

// Two bands with both heads.
std::unique_ptr<COnePage> TwoBandPage(int state = JOB_AUTO)
{
    return TestPage("job", 45, 100, state);
}

bool Ended(EngineRig& rig, int jobState)
{
    return rig.State(0) == jobState && !rig.centre.PlotRunning();
}

struct EndCase {
    const char* name;
    uint8_t plotterState;  // the first status poll after the last band
    int language;
    int jobState;          // what the job became
    const char* message;   // told to the operator, empty for none
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

class AfterTheLastBand : public testing::TestWithParam<EndCase> {};

TEST_P(AfterTheLastBand, OnlyFinishingOrReadyEndsTheJobAsDone)
{
    const EndCase c = GetParam();
    FaultyScript script;
    script.stateAfterLastBand = c.plotterState;
    FaultyPlotter plotter(script);
    EngineRig rig({.port = plotter.Port(), .language = c.language});
    rig.doc.AddPage(TwoBandPage());
    ASSERT_TRUE(rig.PumpUntil([&] { return Ended(rig, c.jobState); }));
    rig.Close();

    EXPECT_TRUE(plotter.LastBandConfirmed());
    EXPECT_EQ(rig.view.History(0), (std::vector<int> {JOB_PRINTING, c.jobState}));
    EXPECT_EQ(rig.notifier.Messages(), *c.message ? Messages {std::string("error: ") + c.message} : Messages {});
    EXPECT_EQ(plotter.ProtocolErrors(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, AfterTheLastBand,
    testing::Values(EndCase {"Finishing", state::Finishing, 1, JOB_DONE, ""},
                    EndCase {"Ready", state::Ready, 1, JOB_DONE, ""},
                    EndCase {"CarriageTimeOutChinese", state::CarriageTimeout, 0, JOB_MANUAL, "小车移动超时，可能卡纸"},
                    EndCase {"CarriageTimeOutEnglish", state::CarriageTimeout, 1, JOB_MANUAL, "Car Move Time Out,Paper Jam?"},
                    EndCase {"MemoryError", state::MemoryError, 1, JOB_MANUAL, "MEM ERROR..."},
                    EndCase {"ResetTimeOutChinese", state::InitTimeout, 0, JOB_MANUAL, "复位超时"},
                    EndCase {"UndefinedCode", 42, 1, JOB_MANUAL, "Error code 42"}),
    [](const auto& info) { return std::string(info.param.name); });

struct GiveUpCase {
    const char* name;
    FaultyScript script;
    bool lastBandConfirmed;
};

void PrintTo(const GiveUpCase& c, std::ostream* os)
{
    *os << c.name;
}

FaultyScript HangingUp(FaultyScript::HangUp when)
{
    FaultyScript s;
    s.hangUp = when;
    return s;
}

FaultyScript FailingRaster(FaultyScript::Raster how)
{
    FaultyScript s;
    s.raster = how;
    return s;
}

// A link that stays away, before or after the bands, or a band that never
// goes through, ends the job the way failed band queries do.
class GivesUp : public testing::TestWithParam<GiveUpCase> {};

TEST_P(GivesUp, AfterAThousandFailuresWithSendCommandError)
{
    const GiveUpCase c = GetParam();
    FaultyPlotter plotter(c.script);
    // Fast pauses: a thousand retries of 100 ms each.
    EngineRig rig({.port = plotter.Port(), .scale = 0.001});
    rig.doc.AddPage(TwoBandPage());
    rig.doc.AddPage(TestPage("waiting", 30, 100));
    ASSERT_TRUE(rig.PumpUntil([&] { return Ended(rig, JOB_MANUAL); }, 120s));
    rig.Close();

    EXPECT_TRUE(rig.AllIn(JOB_MANUAL));
    EXPECT_EQ(rig.notifier.Messages(), Messages {"error: Send command error"});
    EXPECT_EQ(plotter.LastBandConfirmed(), c.lastBandConfirmed);
    // More than a thousand failures were counted before giving up.
    EXPECT_GT(std::max(plotter.Refused(), plotter.RasterAttempts()), 1000);
    EXPECT_EQ(plotter.ProtocolErrors(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, GivesUp,
    testing::Values(GiveUpCase {"LinkLostBeforePlotting", HangingUp(FaultyScript::HangUp::AfterStartJob), false},
                    GiveUpCase {"LinkLostAfterTheLastBand", HangingUp(FaultyScript::HangUp::AfterLastBand), true},
                    GiveUpCase {"RasterConnectionDropped", FailingRaster(FaultyScript::Raster::HangUp), false},
                    GiveUpCase {"RasterRefused", FailingRaster(FaultyScript::Raster::RefuseWithReady), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlotLoop, CancelReachesAPlotterThatNeverStartsPlotting)
{
    FaultyScript script;
    script.processUntilCancel = true;
    FaultyPlotter plotter(script);
    EngineRig rig({.port = plotter.Port()});
    rig.doc.AddPage(TwoBandPage());
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.centre.PlotRunning() && plotter.Count(cmd::StatusPoll) > 0; }));
    rig.centre.QueueCommand(cmd::CancelJob);
    ASSERT_TRUE(rig.PumpUntil([&] { return Ended(rig, JOB_MANUAL); }));
    rig.Close();

    EXPECT_EQ(plotter.Count(cmd::CancelJob), 1);
    EXPECT_EQ(plotter.Count(cmd::BandQuery), 0);
    EXPECT_TRUE(rig.notifier.Messages().empty());
}

TEST(PlotLoop, PauseAndContinueReachThePlotterAfterTheLastBand)
{
    FaultyScript script;
    script.plotUntilPauseAndContinue = true;
    FaultyPlotter plotter(script);
    EngineRig rig({.port = plotter.Port()});
    rig.doc.AddPage(TwoBandPage());
    ASSERT_TRUE(rig.PumpUntil([&] { return plotter.LastBandConfirmed(); }));
    rig.centre.QueueCommand(cmd::PauseJob);
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.state.byLastStatus.load() == state::Paused; }));
    rig.centre.QueueCommand(cmd::ContinueJob);
    ASSERT_TRUE(rig.PumpUntil([&] { return Ended(rig, JOB_DONE); }));
    rig.Close();

    const auto commands = plotter.Commands();
    const auto lastBandSent = std::find(commands.rbegin(), commands.rend(), cmd::BandSent).base();
    const auto pause = std::find(commands.begin(), commands.end(), cmd::PauseJob);
    const auto resume = std::find(commands.begin(), commands.end(), cmd::ContinueJob);
    EXPECT_TRUE(lastBandSent <= pause && pause < resume && resume != commands.end());
    EXPECT_TRUE(rig.notifier.Messages().empty());
}

// The rig's command replies time out after 2 s; the plotter holds a band's
// first acknowledgement longer than that while it prints.
TEST(PlotLoop, AHeldAcknowledgementNeitherDropsTheLinkNorResendsTheBand)
{
    FaultyScript script;
    script.holdAckBand = 1;
    script.holdAckFor = 2500ms;
    FaultyPlotter plotter(script);
    EngineRig rig({.port = plotter.Port()});
    rig.doc.AddPage(TwoBandPage());
    ASSERT_TRUE(rig.PumpUntil([&] { return Ended(rig, JOB_DONE); }));
    rig.Close();

    EXPECT_EQ(plotter.RasterStarts(), (std::vector<int> {1, 1}));
    EXPECT_EQ(plotter.PlotConnections().size(), 1u);
    EXPECT_TRUE(rig.notifier.Messages().empty());
    EXPECT_EQ(plotter.ProtocolErrors(), 0);
}

} // namespace

namespace {

// A plotter that is alive but never acknowledges may hold a band's transfer
// for the whole raster bound; closing the program must not sit it out. The
// bound here is an hour: without the abort this test would hang.
TEST(PlotLoop, ClosingCutsAHeldAcknowledgementShort)
{
    FaultyScript script;
    script.holdAckBand = 0;
    script.holdAckFor = std::chrono::minutes(10);
    FaultyPlotter plotter(script);
    PlotCentreConfig config;
    config.eth.rasterTimeout = std::chrono::hours(1);
    EngineRig rig({.port = plotter.Port()}, std::move(config));
    rig.doc.AddPage(TwoBandPage());
    ASSERT_TRUE(rig.PumpUntil([&] { return plotter.RasterAttempts() >= 1; }));
    rig.Close();
    EXPECT_EQ(rig.State(0), JOB_PRINTING);  // saved as it was: the plot ended with the program
}

} // namespace
