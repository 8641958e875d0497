#include "FakeUsbBackend.h"
#include "LoopbackPeer.h"
#include "TestHost.h"

#include "link/CMyCommu.h"
#include "link/PlotterCommands.h"

#include <gtest/gtest.h>

using namespace brontel;
using namespace brontel::test;
using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;

// A plotter that answers status polls with 4 for as long as a connection lasts.
void AnswerPolls(PeerConn& c, int)
{
    for (;;) {
        Bytes frame;
        if (!c.Read(2, frame, 1000ms))
            return;
        const uint8_t plotting = 4;
        c.Write({&plotting, 1});
    }
}

class Commu : public testing::Test {
protected:
    LoopbackPeer peer {AnswerPolls};
    TestHost host;
    std::atomic<uint8_t> status {0};
    std::shared_ptr<FakeUsbDevice> dev = std::make_shared<FakeUsbDevice>();
    CMyEth eth {host, status, EthOptions {peer.Port(), 1000ms, 1000ms}};
    CMyUSB usb {std::make_unique<FakeUsbBackend>(dev), status};
    CMyCommu commu {host, eth, usb};
};

TEST_F(Commu, IdlePollsUseAFreshConnectionEachTime)
{
    host.plotThread = false;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(PollStatus(commu), 0);
        EXPECT_FALSE(eth.IsConnected());
    }
    EXPECT_EQ(status, 4);
    EXPECT_EQ(peer.Connections(), 3);
}

TEST_F(Commu, DuringAPlotTheConnectionIsReused)
{
    host.plotThread = true;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(PollStatus(commu), 0);
    EXPECT_TRUE(eth.IsConnected());
    EXPECT_EQ(peer.Connections(), 1);
    host.plotThread = false;  // the plot ends: the next command closes
    ASSERT_EQ(PollStatus(commu), 0);
    EXPECT_FALSE(eth.IsConnected());
}

TEST_F(Commu, EveryCallFollowsTheSetting)
{
    host.viaEth = false;
    dev->replies.push_back({1});
    ASSERT_EQ(PollStatus(commu), 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(dev->writes.size(), 1u);
    EXPECT_EQ(peer.Connections(), 0);

    const Bytes band(1024, 0);
    EXPECT_EQ(commu.SendRasterData(band, 1000), 1000);
    EXPECT_EQ(dev->writes.back().bytes.size(), 1024u);

    host.viaEth = true;
    ASSERT_EQ(PollStatus(commu), 0);
    EXPECT_EQ(status, 4);
    EXPECT_EQ(peer.Connections(), 1);
    EXPECT_EQ(dev->writes.size(), 2u);
}

TEST_F(Commu, FailuresCarryTheTransportsCodes)
{
    host.viaEth = false;
    dev->attached = false;
    EXPECT_EQ(PollStatus(commu), -1);

    host.viaEth = true;
    uint16_t closedPort = 0;
    {
        LoopbackPeer gone(nullptr);
        closedPort = gone.Port();
    }
    CMyEth deadEth {host, status, EthOptions {closedPort, 500ms, 500ms}};
    CMyCommu dead {host, deadEth, usb};
    EXPECT_EQ(PollStatus(dead), -1);
    EXPECT_FALSE(deadEth.IsConnected());
}

} // namespace

