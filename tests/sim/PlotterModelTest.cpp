#include "SimTestSupport.h"

#include "link/Protocol.h"
#include "machine/MachineParams.h"
#include "sim/PlotterModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using namespace brontel;
using namespace brontel::sim;
using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t kListen = 0x0500007F;  // 127.0.0.5

struct RecordingSink : IJobSink {
    int started = 0;
    std::vector<int32_t> printed;
    std::vector<Bytes> streams;
    std::vector<JobReport> ended;
    void JobStarted(int32_t, int32_t, const wire::ParamRecord&) override { ++started; }
    void BandPrinted(int32_t band, std::span<const uint8_t> s) override
    {
        printed.push_back(band);
        streams.emplace_back(s.begin(), s.end());
    }
    void JobEnded(const JobReport& r) override { ended.push_back(r); }
};

class Model : public testing::Test {
protected:
    SimTiming timing = [] {
        SimTiming t;
        t.init = 10ms;
        t.process = 5ms;
        t.pass = 20ms;
        t.finish = 10ms;
        t.clean = 30ms;
        t.error = 15ms;
        return t;
    }();
    BandFaults faults;
    RecordingSink sink;
    std::vector<wire::ParamRecord> saved;
    std::unique_ptr<PlotterModel> model;
    PlotterModel::Time t0 = PlotterModel::Time {} + 1h;
    PlotterModel::Time now = t0;

    void Build()
    {
        model = std::make_unique<PlotterModel>(wire::ParamRecord::FactoryDefaults({10, 10, 10, 10}), kListen, timing,
                                               faults, sink, [this](const wire::ParamRecord& record) {
                                                   saved.push_back(record);
                                                   return true;
                                               });
        model->PowerOn(t0);
    }
    void SetUp() override { Build(); }

    Bytes Send(const PlotterRequest& r) { return model->HandleCommand(brontel::test::SimFrame(r), now); }
    uint8_t Poll() { return Send(StatusPollRequest())[0]; }
    BandStatus Query(int32_t band) { return *DecodeBandStatus(Send(BandQueryRequest(band))); }
    // Sends a band's stream in 600-byte chunks, padded with 0xEE; returns the acknowledgements.
    Bytes SendBand(const Bytes& stream)
    {
        Bytes acks;
        for (size_t at = 0; at < stream.size(); at += 600) {
            Bytes chunk(600, 0xEE);
            std::copy(stream.begin() + at, stream.begin() + std::min(stream.size(), at + 600), chunk.begin());
            acks.push_back(model->HandleRasterChunk(chunk, now));
        }
        return acks;
    }
    void StartPlotting(int32_t rows, int32_t bands)
    {
        now = t0 + timing.init;
        ASSERT_EQ(Send(StartJobRequest(rows, bands)), Bytes {state::Processing});
        now += timing.process;
        ASSERT_EQ(Poll(), state::Plotting);
    }
};

TEST_F(Model, InitialisesBrieflyThenIsReady)
{
    EXPECT_EQ(Poll(), state::Initialising);
    now = t0 + timing.init;
    EXPECT_EQ(Poll(), state::Ready);
}

TEST_F(Model, JobRunsBandByBandToTheEnd)
{
    StartPlotting(10, 2);
    EXPECT_EQ(sink.started, 1);
    const Bytes band0 = brontel::test::BandWithInk(10, 3);
    EXPECT_EQ(Query(0), (BandStatus {state::Plotting, 0, 0}));
    EXPECT_EQ(SendBand(band0), Bytes {state::Plotting});
    EXPECT_EQ(Send(BandSentRequest(0)).size(), 2u);
    ASSERT_EQ(sink.printed, std::vector<int32_t> {0});
    EXPECT_EQ(sink.streams[0], band0);  // the padding is not part of the band

    EXPECT_EQ(Query(1), (BandStatus {state::Plotting, 1, 0}));  // the carriage is passing
    now += timing.pass;
    EXPECT_EQ(Query(1), (BandStatus {state::Plotting, 0, 1}));
    const Bytes band1 = brontel::test::BandWithInk(10, 700);  // 1400+ bytes: three chunks
    EXPECT_EQ(SendBand(band1), (Bytes {4, 4, 4}));
    Send(BandSentRequest(1));
    EXPECT_EQ(Poll(), state::Plotting);  // the last pass
    now += timing.pass;
    EXPECT_EQ(Poll(), state::Finishing);
    EXPECT_TRUE(sink.ended.empty());
    now += timing.finish;
    EXPECT_EQ(Poll(), state::Ready);
    ASSERT_EQ(sink.ended.size(), 1u);
    EXPECT_EQ(sink.ended[0].ended, "completed");
    EXPECT_EQ(sink.ended[0].bandsPrinted, 2);
    EXPECT_EQ(sink.ended[0].bytesReceived, 600 * 4);
    EXPECT_EQ(sink.ended[0].durationMs, (timing.process + 2 * timing.pass + timing.finish).count());
}

TEST_F(Model, OnlyTheNextBandIsTakenAndNoBandPrintsTwice)
{
    StartPlotting(10, 3);
    EXPECT_EQ(Query(1).busy, 1);  // not the next band
    const Bytes band = brontel::test::BandWithInk(10, 1);
    Query(0);
    SendBand(band);
    Send(BandSentRequest(0));
    now += timing.pass;
    // The program lost the reply to "band sent" and sends band 0 again.
    EXPECT_EQ(Query(0).busy, 0);
    SendBand(band);
    Send(BandSentRequest(0));
    EXPECT_EQ(sink.printed, std::vector<int32_t> {0});
    // A "band sent" without the band's data prints nothing.
    Send(BandSentRequest(1));
    EXPECT_EQ(sink.printed.size(), 1u);
}

TEST_F(Model, PauseContinueAndCancel)
{
    StartPlotting(10, 5);
    EXPECT_EQ(Send(*PanelCommandRequest(cmd::PauseJob)), Bytes {state::Paused});
    EXPECT_EQ(Query(0), (BandStatus {state::Paused, 1, 0}));
    EXPECT_EQ(Send(*PanelCommandRequest(cmd::ContinueJob)), Bytes {state::Plotting});
    EXPECT_EQ(Query(0).busy, 0);
    Send(*PanelCommandRequest(cmd::PauseJob));
    EXPECT_EQ(Send(*PanelCommandRequest(cmd::CancelJob)), Bytes {state::Ready});
    ASSERT_EQ(sink.ended.size(), 1u);
    EXPECT_EQ(sink.ended[0].ended, "cancelled");
    EXPECT_EQ(Query(1).state, state::Ready);
}

TEST_F(Model, JobWithoutBandsGoesStraightToFinishing)
{
    StartPlotting(10, 0);
    // Already at the finishing stage the moment plotting began.
    now += timing.finish;
    EXPECT_EQ(Poll(), state::Ready);
    ASSERT_EQ(sink.ended.size(), 1u);
    EXPECT_EQ(sink.ended[0].ended, "completed");
}

TEST_F(Model, StartJobOnlyWhenReadyAndWithinBandMemory)
{
    EXPECT_EQ(Send(StartJobRequest(10, 1)), Bytes {state::Initialising});  // still initialising
    EXPECT_EQ(sink.started, 0);
    now = t0 + timing.init;
    EXPECT_EQ(Send(StartJobRequest(INT32_MAX, 1)), Bytes {state::MemoryError});
    now += timing.error;
    EXPECT_EQ(Send(StartJobRequest(25971, 1)), Bytes {state::MemoryError});
    now += timing.error;
    EXPECT_EQ(Poll(), state::Ready);
    EXPECT_EQ(Send(StartJobRequest(25970, 1)), Bytes {state::Processing});
}

TEST_F(Model, CleaningTakesAWhile)
{
    now = t0 + timing.init;
    EXPECT_EQ(Send(*PanelCommandRequest(cmd::CleanHeads)), Bytes {state::Cleaning});
    now += timing.clean - 1ms;
    EXPECT_EQ(Poll(), state::Cleaning);
    now += 1ms;
    EXPECT_EQ(Poll(), state::Ready);
}

TEST_F(Model, JogMovesTheHeadUntilStopped)
{
    now = t0 + timing.init;
    auto position = [&] { return *DecodePosition(Send(ReadPositionRequest())); };
    Send(*PanelCommandRequest(cmd::JogDown));
    now += 100ms;
    Send(*PanelCommandRequest(cmd::JogStop));
    now += 100ms;
    const PlotterPosition p = position();
    EXPECT_EQ(p.feed, 304);  // 0.1 s at 50 mm/s, 60.8 pulses per mm
    EXPECT_EQ(p.carriage, 0);
    Send(*PanelCommandRequest(cmd::SetStartPoint));
    Send(*PanelCommandRequest(cmd::JogRight));
    now += 50ms;
    Send(*PanelCommandRequest(cmd::JogStop));
    EXPECT_GT(position().carriage, 0);
    Send(*PanelCommandRequest(cmd::ReturnToStart));
    EXPECT_EQ(position(), (PlotterPosition {304, 0}));
    Send(*PanelCommandRequest(cmd::ReturnToOrigin));
    EXPECT_EQ(position(), (PlotterPosition {0, 0}));
    Send(*PanelCommandRequest(cmd::FanOn));
    EXPECT_TRUE(model->FanOn());
}

TEST_F(Model, ParametersReportTheListenAddressAndKeepWhatWasWritten)
{
    MachineParams read {};
    ASSERT_TRUE(DecodeParams(Send(ReadParamsRequest()), read));
    EXPECT_EQ(read.ipAddress, kListen);
    EXPECT_EQ(read.wMachineLenMm, 2106);
    // The simulator's factory record, read by the program, is the program's own start-up record.
    EXPECT_EQ(ToWire(read), ToWire(StartupDefaults(kListen)));

    MachineParams written = read;
    written.ipAddress = 0x0900007F;
    written.byLineWidth = 3;
    Send(WriteParamsRequest(written));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].ip, (std::array<uint8_t, 4> {127, 0, 0, 9}));  // stored as written
    ASSERT_TRUE(DecodeParams(Send(ReadParamsRequest()), read));
    EXPECT_EQ(read.byLineWidth, 3);
    EXPECT_EQ(read.ipAddress, kListen);  // but reported as the address it listens on
}

TEST_F(Model, NonsenseParametersDoNotUpsetTheHead)
{
    now = t0 + timing.init;
    MachineParams mp = StartupDefaults(0);
    mp.dFeedPulsesPerMm = std::numeric_limits<double>::quiet_NaN();
    Send(WriteParamsRequest(mp));
    Send(*PanelCommandRequest(cmd::JogDown));
    now += 100ms;
    EXPECT_EQ(DecodePosition(Send(ReadPositionRequest()))->feed, 304);  // at the motors' own scale
    now += 1000h;  // held down far beyond what an int32 of pulses can say
    EXPECT_EQ(DecodePosition(Send(ReadPositionRequest()))->feed, INT32_MAX);
}

TEST_F(Model, CarriageTimeOutAtABandEndsTheJob)
{
    faults.carriageTimeoutAt = 1;
    Build();
    StartPlotting(10, 3);
    Query(0);
    SendBand(brontel::test::BandWithInk(10, 1));
    Send(BandSentRequest(0));
    now += timing.pass;
    EXPECT_EQ(Query(1), (BandStatus {state::CarriageTimeout, 1, 1}));
    ASSERT_EQ(sink.ended.size(), 1u);
    EXPECT_EQ(sink.ended[0].ended, "carriage time-out");
    EXPECT_EQ(sink.ended[0].bandsPrinted, 1);
    now += timing.error;
    EXPECT_EQ(Poll(), state::Ready);
}

TEST_F(Model, BusyBandStaysBusyForItsTime)
{
    faults.busyBand = 0;
    faults.busyBandFor = 40ms;
    Build();
    StartPlotting(10, 1);
    EXPECT_EQ(Query(0).busy, 1);
    now += 39ms;
    EXPECT_EQ(Query(0).busy, 1);
    now += 1ms;
    EXPECT_EQ(Query(0).busy, 0);
}

} // namespace
