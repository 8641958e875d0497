// How long the TCP transport waits for the plotter: a command's reply
// briefly, a raster chunk's acknowledgement as long as the plotter prints,
// and a dead peer is found by the kernel's keep-alive, not by a short read.
#include "LoopbackPeer.h"
#include "TestHost.h"

#include "link/CMyEth.h"
#include "link/SocketIo.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace brontel;
using namespace brontel::test;
using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;

struct AckCase {
    const char* name;
    std::chrono::milliseconds holdSecondAck;  // the peer keeps the second acknowledgement back this long
    std::chrono::milliseconds rasterTimeout;
    int expected;                             // SendRasterData's result
    bool connected;                           // afterwards
};

void PrintTo(const AckCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeldAcknowledgement : public testing::TestWithParam<AckCase> {};

TEST_P(HeldAcknowledgement, WaitsForThePlotterNotForTheCommandTimeOut)
{
    const AckCase c = GetParam();
    std::atomic<int> chunks {0};
    std::atomic<uint8_t> status {0};
    int rc = 0;
    bool connected = false;
    int connections = 0;
    {
        LoopbackPeer peer([&](PeerConn& conn, int) {
            for (int i = 0; i < 3; ++i) {
                Bytes chunk;
                if (!conn.Read(600, chunk, 2000ms))
                    return;
                ++chunks;
                if (i == 1)
                    std::this_thread::sleep_for(c.holdSecondAck);
                const uint8_t ack = 4;
                if (!conn.Write({&ack, 1}))
                    return;
            }
            conn.WaitClosed(1000ms);
        });
        TestHost host;
        host.plotThread = true;
        EthOptions options;
        options.port = peer.Port();
        options.connectTimeout = 1000ms;
        options.ioTimeout = 100ms;  // a command's reply would have timed out long before
        options.rasterTimeout = c.rasterTimeout;
        CMyEth eth(host, status, options);
        const Bytes band(1800, 0x5A);
        rc = eth.SendRasterData(band, 1800);
        connected = eth.IsConnected();
        eth.Close();
        connections = peer.Connections();
    }
    EXPECT_EQ(rc, c.expected);
    EXPECT_EQ(connected, c.connected);
    EXPECT_EQ(connections, 1);
    EXPECT_EQ(chunks, c.expected == 1800 ? 3 : 2);  // never a chunk sent twice
}

INSTANTIATE_TEST_SUITE_P(Link, HeldAcknowledgement,
                         testing::Values(AckCase {"HeldPastTheCommandTimeOut", 400ms, 5000ms, 1800, true},
                                         AckCase {"HeldPastTheRasterBound", 800ms, 200ms, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

int IntOption(int fd, int level, int name)
{
    int value = -1;
    socklen_t len = sizeof value;
    EXPECT_EQ(::getsockopt(fd, level, name, &value, &len), 0);
    return value;
}

// The default timings find a peer that stopped answering within well under
// a minute, idle or with data in flight.
TEST(EthKeepAlive, ConnectionsProbeTheirPeer)
{
    LoopbackPeer peer([](PeerConn& conn, int) { conn.WaitClosed(2000ms); });
    bool socketFailed = true;
    const int fd = ConnectTcp(kLoopback, peer.Port(), 1000ms, KeepAliveOptions {}, socketFailed);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(socketFailed);
    EXPECT_EQ(IntOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
    const int idle = IntOption(fd, IPPROTO_TCP, TCP_KEEPIDLE);
    const int interval = IntOption(fd, IPPROTO_TCP, TCP_KEEPINTVL);
    const int probes = IntOption(fd, IPPROTO_TCP, TCP_KEEPCNT);
    const int unacked = IntOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT);
    EXPECT_GT(idle, 0);
    EXPECT_GT(probes, 0);
    EXPECT_LE(idle + interval * probes, 30);
    EXPECT_GT(unacked, 0);
    EXPECT_LE(unacked, 30'000);
    ::close(fd);
}

} // namespace
