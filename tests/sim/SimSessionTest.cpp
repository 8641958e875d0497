// The plotter's reading of one connection's bytes, without a socket.
#include "SimTestSupport.h"

#include "link/Protocol.h"
#include "sim/SimSession.h"

#include <gtest/gtest.h>

using namespace brontel;
using namespace brontel::sim;
using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;

// Keeps a copy of every band passed to BandPrinted, so a test can compare the decoded raster
// bytes; the other callbacks do nothing.
struct CountingSink : IJobSink {
    std::vector<Bytes> bands;
    void JobStarted(int32_t, int32_t, const wire::ParamRecord&) override {}
    void BandPrinted(int32_t, std::span<const uint8_t> s) override { bands.emplace_back(s.begin(), s.end()); }
    void JobEnded(const JobReport&) override {}
};

// Copies the encoded frame into a plain vector, so tests can cut it or join it to other bytes.
Bytes FrameBytes(const PlotterRequest& r)
{
    const auto f = r.Frame();
    return Bytes(f.View().begin(), f.View().end());
}

class Session : public testing::Test {
protected:
    CountingSink sink;
    // The tests never advance `now`, so init, process and pass are given zero length.
    SimTiming timing = [] {
        SimTiming t;
        t.init = 0ms;
        t.process = 0ms;
        t.pass = 0ms;
        return t;
    }();
    PlotterModel model {wire::ParamRecord::FactoryDefaults({127, 0, 0, 1}), 0x0100007F, timing, {}, sink, nullptr};
    LinkFaults faults;
    FaultCounters counters;
    // The session holds the model, faults and counters, which are declared above it and so are
    // constructed before it.
    SimSession session {model, faults, counters, nullptr};
    PlotterModel::Time now = PlotterModel::Time {} + 1h;
    std::vector<Bytes> replies;

    // Each test starts from a freshly powered-on model at the fixed `now`.
    void SetUp() override { model.PowerOn(now); }
    // Every reply the session emits is appended to `replies`, and the callback reports success;
    // the returned bool is the session's own verdict on the bytes.
    bool Feed(const Bytes& bytes)
    {
        return session.Feed(bytes, now, [this](Bytes r) {
            replies.push_back(std::move(r));
            return true;
        });
    }
};

TEST_F(Session, FramesMayArriveInPiecesOrTogether)
{
    const Bytes poll = FrameBytes(StatusPollRequest());
    const Bytes query = FrameBytes(ReadPositionRequest());
    // Only the poll's first byte has arrived, so the session has to hold it and answer nothing
    // yet.
    ASSERT_TRUE(Feed({poll[0]}));
    EXPECT_TRUE(replies.empty());
    Bytes rest {poll[1]};
    rest.insert(rest.end(), query.begin(), query.end());
    ASSERT_TRUE(Feed(rest));
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0], Bytes {state::Ready});
    // Both frames in one Feed are answered in arrival order; the position reply is 8 bytes.
    EXPECT_EQ(replies[1].size(), 8u);
}

TEST_F(Session, RasterFollowsANotBusyBandQueryAndEndsWithTheBand)
{
    ASSERT_TRUE(Feed(FrameBytes(StartJobRequest(10, 2))));
    // This poll's result is deliberately not checked; it only moves the job along before the band
    // query.
    Feed(FrameBytes(StatusPollRequest()));
    ASSERT_TRUE(Feed(FrameBytes(BandQueryRequest(0))));
    ASSERT_EQ(*DecodeBandStatus(replies.back()), (BandStatus {state::Plotting, 0, 0}));
    // The band, its padding, and "band sent" in one go, cut anywhere.
    Bytes wire = brontel::test::BandWithInk(10, 500);  // 1004 bytes: two chunks
    // Zero padding fills the stream up to 1200 bytes after the 1004-byte band.
    wire.resize(1200, 0);
    const Bytes sent = FrameBytes(BandSentRequest(0));
    wire.insert(wire.end(), sent.begin(), sent.end());
    replies.clear();
    // The cut at 700 falls inside the band, so the session must carry a partial band over to the
    // next Feed.
    ASSERT_TRUE(Feed(Bytes(wire.begin(), wire.begin() + 700)));
    ASSERT_TRUE(Feed(Bytes(wire.begin() + 700, wire.end())));
    ASSERT_EQ(replies.size(), 3u);  // two acknowledgements, then the reply to "band sent"
    EXPECT_EQ(replies[0], Bytes {state::Plotting});
    EXPECT_EQ(replies[2].size(), 2u);
    ASSERT_EQ(sink.bands.size(), 1u);
    // The sink receives exactly the band's bytes, without the zero padding that followed them.
    EXPECT_EQ(sink.bands[0], brontel::test::BandWithInk(10, 500));
}

TEST_F(Session, AFrameInsteadOfTheBandMeansTheBandIsNotComing)
{
    Feed(FrameBytes(StartJobRequest(10, 1)));
    Feed(FrameBytes(StatusPollRequest()));
    Feed(FrameBytes(BandQueryRequest(0)));
    replies.clear();
    // A frame arriving where raster was expected is answered as a frame, and the model stops
    // waiting for the band.
    ASSERT_TRUE(Feed(FrameBytes(StatusPollRequest())));
    EXPECT_EQ(replies, std::vector<Bytes> {{state::Plotting}});
    EXPECT_FALSE(model.AwaitingRaster());
}

TEST_F(Session, BytesThatAreNoFrameCloseTheConnection)
{
    // A length byte of 0 is malformed, so Feed returns false and nothing is answered.
    EXPECT_FALSE(Feed({0x00, 0x00, 0x01}));
    EXPECT_TRUE(replies.empty());
}

} // namespace
