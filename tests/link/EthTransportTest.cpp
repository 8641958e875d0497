#include "LoopbackPeer.h"
#include "TestHost.h"

#include "link/CMyEth.h"
#include "link/PlotterCommands.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace brontel;
using namespace brontel::test;
using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;

EthOptions Fast(uint16_t port)
{
    EthOptions o;
    o.port = port;
    o.connectTimeout = 1000ms;
    o.ioTimeout = 300ms;  // short, so the time-out cases stay quick
    return o;
}

struct Received {
    std::mutex m;
    std::vector<Bytes> chunks;
    void Add(Bytes b)
    {
        std::lock_guard g(m);
        chunks.push_back(std::move(b));
    }
};

TEST(EthTransport, RasterGoesInSixHundredByteChunksEachAcknowledged)
{
    // Case 1: the caller's buffer reaches the next 600 bytes, the padding is its own.
    // Case 2: it ends with the data, the padding is zeros.
    for (const size_t owned : {size_t(1200), size_t(1000)}) {
        Received got;
        Bytes band(owned, 0xAB);
        std::iota(band.begin(), band.begin() + 1000, 0);
        std::atomic<uint8_t> status {0};
        int rc = 0;
        {
            LoopbackPeer peer([&](PeerConn& c, int) {
                for (int i = 0; i < 2; ++i) {
                    Bytes chunk;
                    if (!c.Read(600, chunk))
                        return;
                    got.Add(chunk);
                    const uint8_t ack = 4;
                    c.Write({&ack, 1});
                }
                c.WaitClosed(500ms);
            });
            TestHost host;
            CMyEth eth(host, status, Fast(peer.Port()));
            rc = eth.SendRasterData(band, 1000);
            EXPECT_TRUE(eth.IsConnected());  // success never closes
        }
        EXPECT_EQ(rc, 1000);
        EXPECT_EQ(status, 4);
        ASSERT_EQ(got.chunks.size(), 2u);
        EXPECT_EQ(got.chunks[0], Bytes(band.begin(), band.begin() + 600));
        EXPECT_EQ(Bytes(got.chunks[1].begin(), got.chunks[1].begin() + 400), Bytes(band.begin() + 600, band.begin() + 1000));
        EXPECT_EQ(got.chunks[1][400], owned == 1200 ? 0xAB : 0);
        EXPECT_EQ(got.chunks[1][599], owned == 1200 ? 0xAB : 0);
    }
}

TEST(EthTransport, RasterLengthZeroSendsNothing)
{
    std::atomic<uint8_t> status {7};
    bool sawBytes = true;
    {
        LoopbackPeer peer([&](PeerConn& c, int) {
            Bytes b;
            sawBytes = c.Read(1, b, 200ms);
        });
        TestHost host;
        CMyEth eth(host, status, Fast(peer.Port()));
        const Bytes band(600, 0);
        EXPECT_EQ(eth.SendRasterData(band, 0), 0);
        std::this_thread::sleep_for(250ms);
    }
    EXPECT_FALSE(sawBytes);
    EXPECT_EQ(status, 7);
}

TEST(EthTransport, AcknowledgementOneStopsTheBand)
{
    std::atomic<uint8_t> status {0};
    Bytes afterStop;
    {
        LoopbackPeer peer([&](PeerConn& c, int) {
            Bytes b;
            for (uint8_t ack : {4, 1}) {
                if (!c.Read(600, b))
                    return;
                c.Write({&ack, 1});
            }
            // The next thing on the wire must be a command, not the third chunk.
            c.Read(2, afterStop);
            const uint8_t ready = 1;
            c.Write({&ready, 1});
        });
        TestHost host;
        CMyEth eth(host, status, Fast(peer.Port()));
        const Bytes band(1800, 9);
        EXPECT_EQ(eth.SendRasterData(band, 1800), 1);
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(eth.IsConnected());
        EXPECT_EQ(PollStatus(eth), 0);
    }
    EXPECT_EQ(afterStop, (Bytes {0x02, 0x0F}));
}

TEST(EthTransport, RasterFailureClosesTheConnection)
{
    std::atomic<uint8_t> status {0};
    LoopbackPeer peer([&](PeerConn& c, int) {
        Bytes b;
        c.Read(600, b);  // and hang up without acknowledging
    });
    TestHost host;
    CMyEth eth(host, status, Fast(peer.Port()));
    const Bytes band(1200, 9);
    EXPECT_EQ(eth.SendRasterData(band, 1200), -1);
    EXPECT_FALSE(eth.IsConnected());
    EXPECT_EQ(eth.SendRasterData(band, 1201), -1);  // more than the caller owns
}

TEST(EthTransport, ReplySplitIntoSingleBytesIsReadWhole)
{
    std::atomic<uint8_t> status {0};
    LoopbackPeer peer([&](PeerConn& c, int) {
        Bytes frame;
        if (!c.Read(6, frame))
            return;
        const Bytes reply {4, 0, 3, 0, 0, 0};
        c.WriteEachByte(reply);
        c.WaitClosed(500ms);
    });
    TestHost host;
    CMyEth eth(host, status, Fast(peer.Port()));
    BandStatus band;
    ASSERT_EQ(QueryBand(eth, 1, band), 0);
    EXPECT_EQ(band, (BandStatus {4, 0, 3}));
}

struct WrongReply {
    const char* name;
    Bytes reply;       // what the peer answers to a status poll
    bool hangUp;       // the peer then closes the connection
    int expected;      // SendCommand's result
};

void PrintTo(const WrongReply& c, std::ostream* os)
{
    *os << c.name;
}

class EthWrongReply : public testing::TestWithParam<WrongReply> {};

TEST_P(EthWrongReply, CommandFailsAndTheStreamStartsAfresh)
{
    const auto& c = GetParam();
    std::atomic<uint8_t> status {5};
    LoopbackPeer peer([&](PeerConn& conn, int index) {
        Bytes frame;
        if (!conn.Read(2, frame))
            return;
        if (index == 0) {
            if (!c.reply.empty())
                conn.Write(c.reply);
            if (!c.hangUp)
                conn.WaitClosed(1000ms);
            return;
        }
        const uint8_t ready = 1;
        conn.Write({&ready, 1});
        conn.WaitClosed(500ms);
    });
    TestHost host;
    CMyEth eth(host, status, Fast(peer.Port()));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(eth.SendCommand(15), c.expected);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(status, 5);
    EXPECT_FALSE(eth.IsConnected());
    // The next command opens a fresh connection and succeeds.
    EXPECT_EQ(eth.SendCommand(15), 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(peer.Connections(), 2);
}

INSTANTIATE_TEST_SUITE_P(Link, EthWrongReply,
                         testing::Values(WrongReply {"TooManyBytes", {4, 4}, false, -2},
                                         WrongReply {"HangUpWithoutReply", {}, true, -2},
                                         WrongReply {"NoReplyTimesOut", {}, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EthTransport, QueryWithTooManyBytesFails)
{
    std::atomic<uint8_t> status {0};
    LoopbackPeer peer([&](PeerConn& c, int) {
        Bytes frame;
        if (!c.Read(3, frame))
            return;
        c.Write(Bytes(9, 1));
        c.WaitClosed(1000ms);
    });
    TestHost host;
    CMyEth eth(host, status, Fast(peer.Port()));
    PlotterPosition pos {7, 7};
    EXPECT_EQ(ReadPosition(eth, pos), -1);
    EXPECT_EQ(pos, (PlotterPosition {7, 7}));
}

TEST(EthTransport, NobodyListeningFailsQuickly)
{
    uint16_t port = 0;
    {
        LoopbackPeer peer(nullptr);
        port = peer.Port();
    }  // closed again: connections to it are refused
    std::atomic<uint8_t> status {3};
    TestHost host;
    CMyEth eth(host, status, Fast(port));
    const Bytes band(600, 0);
    EXPECT_EQ(eth.SendCommand(15), -1);
    EXPECT_EQ(eth.SendCommandData(32, Bytes(8, 0)), -1);
    EXPECT_EQ(eth.SendRasterData(band, 600), -1);
    EXPECT_EQ(status, 3);
    EXPECT_TRUE(host.errors.empty());
}

// Threads sharing a transport never see each other's replies: the lock is
// held over the whole exchange. The peer answers each band query with the
// band's own number as "bands done", so a reply read by the wrong thread shows.
TEST(EthTransport, ConcurrentQueriesStayInStep)
{
    LoopbackPeer peer([](PeerConn& c, int) {
        for (;;) {
            Bytes frame;
            if (!c.Read(6, frame, 1000ms))
                return;
            c.Write(Bytes {4, 0, frame[2], frame[3], frame[4], frame[5]});
        }
    });
    TestHost host;
    std::atomic<uint8_t> status {0};
    CMyEth eth(host, status, Fast(peer.Port()));
    std::atomic<int> mismatches {0};
    auto worker = [&](int32_t band) {
        for (int i = 0; i < 200; ++i) {
            BandStatus st;
            if (QueryBand(eth, band, st) != 0 || st.bandsDone != band)
                ++mismatches;
        }
    };
    std::thread a(worker, 1), b(worker, 2);
    a.join();
    b.join();
    EXPECT_EQ(mismatches, 0);
}

} // namespace
