// The simulator served in-process, driven through the program's own link.
#include "PngPixels.h"
#include "SimTestSupport.h"

#include "link/CMyCommu.h"
#include "link/CMyEth.h"
#include "link/PlotterCommands.h"
#include "../link/FakeUsbBackend.h"
#include "../link/TestHost.h"

#include <gtest/gtest.h>

#include <thread>

using namespace brontel;
using namespace brontel::test;
using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;

EthOptions Fast(uint16_t port)
{
    return EthOptions {port, 1000ms, 1000ms};
}

// Polls until the plotter reports `wanted`; bounded.
bool WaitForState(IPlotterLink& link, std::atomic<uint8_t>& status, uint8_t wanted)
{
    for (int i = 0; i < 200; ++i) {
        if (PollStatus(link) == 0 && status == wanted)
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// One band the way the plot thread sends it: query until not busy, data, "band sent".
// Returns the raster result of the last attempt.
int PlotBand(IPlotterLink& link, int32_t band, const Bytes& stream)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        BandStatus st;
        if (QueryBand(link, band, st) != 0 || st.busy) {
            std::this_thread::sleep_for(5ms);
            continue;
        }
        Bytes buffer(stream);
        buffer.resize((stream.size() + 599) / 600 * 600, 0);
        const int rc = link.SendRasterData(buffer, static_cast<int>(stream.size()));
        if (rc != static_cast<int>(stream.size()))
            continue;
        if (ConfirmBand(link, band) == 0)
            return rc;
    }
    return -1;
}

class SimServer : public testing::Test {
protected:
    TempDir dir;
    TestHost host;
    std::atomic<uint8_t> status {0};
};

TEST_F(SimServer, PlotsAJobThroughTheProtocol)
{
    InProcessSim sim(dir.Path());
    CMyEth eth(host, status, Fast(sim.Port()));
    CMyUSB usb(std::make_unique<FakeUsbBackend>(std::make_shared<FakeUsbDevice>()), status);
    CMyCommu commu(host, eth, usb);

    MachineParams mp {};
    ASSERT_EQ(ReadParameters(commu, mp), 0);
    EXPECT_EQ(mp.ipAddress, kLoopback);
    EXPECT_FALSE(eth.IsConnected());  // idle: closed after the command

    const int32_t rows = 40;
    ASSERT_EQ(StartJob(commu, rows, 3), 0);
    host.plotThread = true;
    ASSERT_TRUE(WaitForState(commu, status, state::Plotting));
    size_t onWire = 0;
    for (int32_t band = 0; band < 3; ++band) {
        const Bytes stream = BandWithInk(rows, 400 * band + 1);
        ASSERT_EQ(PlotBand(commu, band, stream), static_cast<int>(stream.size()));
        onWire += (stream.size() + 599) / 600 * 600;
    }
    for (int i = 0; i < 200 && (status == state::Plotting || status == state::Paused); ++i) {
        std::this_thread::sleep_for(5ms);
        PollStatus(commu);
    }
    EXPECT_NE(status, state::Plotting);
    EXPECT_TRUE(eth.IsConnected());  // kept open during the plot
    host.plotThread = false;
    ASSERT_TRUE(WaitForState(commu, status, state::Ready));

    const std::string json = ReadText(dir.Path() + "/job-001.json");
    EXPECT_NE(json.find("\"bands\": 3"), std::string::npos) << json;
    EXPECT_NE(json.find("\"rows\": 40"), std::string::npos) << json;
    EXPECT_NE(json.find("\"bandsPrinted\": 3"), std::string::npos) << json;
    EXPECT_NE(json.find("\"bytesReceived\": " + std::to_string(onWire)), std::string::npos) << json;
    EXPECT_NE(json.find("\"ended\": \"completed\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"undecodableBands\": 0"), std::string::npos) << json;
    EXPECT_NE(json.find("\"png\": \"job-001.png\""), std::string::npos) << json;
    const auto paper = ReadPngPixels(dir.Path() + "/job-001.png");
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->width, 40u);          // the carriage axis: the rows of a band
    EXPECT_EQ(paper->height, 3u * 298u);   // the feed: 3 bands of 298 columns (both heads, overlap 2)
}

TEST_F(SimServer, CancelledJobLeavesTheRestOfThePaperBlank)
{
    InProcessSim sim(dir.Path());
    host.plotThread = true;
    CMyEth eth(host, status, Fast(sim.Port()));
    ASSERT_EQ(StartJob(eth, 40, 4), 0);
    ASSERT_TRUE(WaitForState(eth, status, state::Plotting));
    ASSERT_GT(PlotBand(eth, 0, BandWithInk(40, 5)), 0);
    ASSERT_EQ(SendPanelCommand(eth, cmd::PauseJob), 0);
    EXPECT_EQ(status, state::Paused);
    ASSERT_EQ(SendPanelCommand(eth, cmd::CancelJob), 0);
    EXPECT_EQ(status, state::Ready);

    const std::string json = ReadText(dir.Path() + "/job-001.json");
    EXPECT_NE(json.find("\"ended\": \"cancelled\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"bandsPrinted\": 1"), std::string::npos) << json;
    const auto paper = ReadPngPixels(dir.Path() + "/job-001.png");
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->height, 4u * 298u);
    EXPECT_EQ(std::count(paper->pixels.begin() + 298 * 40, paper->pixels.end(), 0), 0);  // bands 1-3: no ink
}

TEST_F(SimServer, ParametersWrittenSurviveARestart)
{
    MachineParams mp {};
    {
        InProcessSim sim(dir.Path());
        CMyEth eth(host, status, Fast(sim.Port()));
        ASSERT_EQ(ReadParameters(eth, mp), 0);
        mp.byLineWidth = 4;
        mp.ipAddress = 0x0700007F;
        ASSERT_EQ(WriteParameters(eth, mp), 0);
    }
    InProcessSim sim(dir.Path());
    CMyEth eth(host, status, Fast(sim.Port()));
    MachineParams again {};
    ASSERT_EQ(ReadParameters(eth, again), 0);
    EXPECT_EQ(again.byLineWidth, 4);
    EXPECT_EQ(again.ipAddress, kLoopback);
}

TEST_F(SimServer, SplitRepliesAreReadWhole)
{
    sim::LinkFaults f;
    f.splitReplies = true;
    InProcessSim sim(dir.Path(), InProcessSim::FastTiming(), {}, f);
    CMyEth eth(host, status, Fast(sim.Port()));
    MachineParams mp {};
    EXPECT_EQ(ReadParameters(eth, mp), 0);
    EXPECT_EQ(mp.wMachineLenMm, 2106);
}

TEST_F(SimServer, WrongReplySizeFailsOnceThenRecovers)
{
    sim::LinkFaults f;
    f.wrongReplyCode = cmd::StatusPoll;
    f.wrongReplyCount = 1;
    InProcessSim sim(dir.Path(), InProcessSim::FastTiming(), {}, f);
    CMyEth eth(host, status, Fast(sim.Port()));
    EXPECT_EQ(PollStatus(eth), -2);
    EXPECT_EQ(PollStatus(eth), 0);
    EXPECT_EQ(status, state::Ready);
}

TEST_F(SimServer, RefusedConnectionsFailAtOnce)
{
    sim::LinkFaults f;
    f.refuseConnections = true;
    InProcessSim sim(dir.Path(), InProcessSim::FastTiming(), {}, f);
    CMyEth eth(host, status, Fast(sim.Port()));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PollStatus(eth), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 900ms);
}

TEST_F(SimServer, SlowRepliesTimeOut)
{
    sim::LinkFaults f;
    f.replyDelay = 300ms;
    InProcessSim sim(dir.Path(), InProcessSim::FastTiming(), {}, f);
    CMyEth eth(host, status, EthOptions {sim.Port(), 1000ms, 100ms});
    EXPECT_EQ(PollStatus(eth), -1);
    CMyEth patient(host, status, EthOptions {sim.Port(), 1000ms, 2000ms});
    EXPECT_EQ(PollStatus(patient), 0);
}

TEST_F(SimServer, RefusedChunkAndLostConnectionAreRetriedForTheSameBand)
{
    sim::LinkFaults f;
    f.ackOneAtChunk = 2;
    // poll, start-job, poll, query, 2 chunks (the 2nd refused), query, then cut in the middle of chunk 2
    f.closeAfterBytes = 2 + 10 + 2 + 6 + 1200 + 6 + 600 + 300;
    sim::SimTiming timing = InProcessSim::FastTiming();
    timing.process = 0ms;  // so that exactly one poll sees "plotting"
    InProcessSim sim(dir.Path(), timing, {}, f);
    host.plotThread = true;
    CMyEth eth(host, status, Fast(sim.Port()));
    const int32_t rows = 40;
    const Bytes stream = BandWithInk(rows, 800);  // three chunks
    ASSERT_EQ(stream.size() / 600 + 1, 3u);
    ASSERT_TRUE(WaitForState(eth, status, state::Ready));
    ASSERT_EQ(StartJob(eth, rows, 1), 0);
    ASSERT_TRUE(WaitForState(eth, status, state::Plotting));

    Bytes buffer(stream);
    buffer.resize(1800, 0);
    BandStatus st;
    ASSERT_EQ(QueryBand(eth, 0, st), 0);
    ASSERT_EQ(st.busy, 0);
    EXPECT_EQ(eth.SendRasterData(buffer, static_cast<int>(stream.size())), 1);  // chunk 2 refused
    EXPECT_EQ(status, 1);
    ASSERT_EQ(QueryBand(eth, 0, st), 0);
    EXPECT_EQ(eth.SendRasterData(buffer, static_cast<int>(stream.size())), -1);  // cut off in chunk 2
    EXPECT_FALSE(eth.IsConnected());
    EXPECT_EQ(PlotBand(eth, 0, stream), static_cast<int>(stream.size()));
    ASSERT_TRUE(WaitForState(eth, status, state::Ready));
    const std::string json = ReadText(dir.Path() + "/job-001.json");
    EXPECT_NE(json.find("\"bandsPrinted\": 1"), std::string::npos) << json;
    EXPECT_NE(json.find("\"ended\": \"completed\""), std::string::npos) << json;
}

} // namespace
