/*
 * Drives CMyUSB through FakeUsbBackend, whose shared FakeUsbDevice scripts replies and records
 * every bulk write and read with its endpoint and time-out. Commands and queries write the frame
 * to endpoint 0x02 and read from 0x81; a command's single reply byte becomes the status stored in
 * lastStatus, while a query's reply is decoded instead. Raster data goes out as one write with no
 * read, and every transfer opens, claims, releases and closes the device.
 */
#include "FakeUsbBackend.h"

#include "link/CMyUSB.h"
#include "link/PlotterCommands.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace brontel;
using brontel::test::FakeUsbBackend;
using brontel::test::FakeUsbDevice;

namespace {

using Bytes = std::vector<uint8_t>;

// Members are built in declaration order, so dev and lastStatus already exist when usb is
// constructed with them.
class UsbTransport : public testing::Test {
protected:
    std::shared_ptr<FakeUsbDevice> dev = std::make_shared<FakeUsbDevice>();
    std::atomic<uint8_t> lastStatus {0};
    CMyUSB usb {std::make_unique<FakeUsbBackend>(dev), lastStatus};

    // Each write and each read counts as one transfer, so opens must equal their sum, and each
    // open must be matched by one close and one release.
    void ExpectClosedAroundEveryTransfer() const
    {
        EXPECT_FALSE(dev->open);
        EXPECT_EQ(dev->opens, static_cast<int>(dev->writes.size() + dev->reads.size()));
        EXPECT_EQ(dev->closes, dev->opens);
        EXPECT_EQ(dev->releases, dev->opens);
    }
};

// After a 50 ms write, a command reads a full 64-byte packet with a 1000 ms time-out and takes the
// one byte that comes back as the status.
TEST_F(UsbTransport, CommandWritesFrameThenReadsOneStateByte)
{
    dev->replies.push_back({4});
    ASSERT_EQ(PollStatus(usb), 0);
    EXPECT_EQ(lastStatus, 4);
    ASSERT_EQ(dev->writes.size(), 1u);
    EXPECT_EQ(dev->writes[0].endpoint, 0x02);
    EXPECT_EQ(dev->writes[0].bytes, (Bytes {0x02, 0x0F}));
    EXPECT_EQ(dev->writes[0].timeoutMs, 50u);
    ASSERT_EQ(dev->reads.size(), 1u);
    EXPECT_EQ(dev->reads[0].endpoint, 0x81);
    EXPECT_EQ(dev->reads[0].bytes.size(), 64u);
    EXPECT_EQ(dev->reads[0].timeoutMs, 1000u);
    ExpectClosedAroundEveryTransfer();
}

TEST_F(UsbTransport, QueryReadsExactlyTheReplySize)
{
    dev->replies.push_back({6, 1, 2, 0, 0, 0});
    BandStatus status;
    ASSERT_EQ(QueryBand(usb, 1, status), 0);
    EXPECT_EQ(dev->writes[0].bytes, (Bytes {0x06, 0x30, 0x01, 0, 0, 0}));
    EXPECT_EQ(dev->reads[0].bytes.size(), 6u);
    EXPECT_EQ(status, (BandStatus {6, 1, 2}));
    EXPECT_EQ(lastStatus, 0);  // a query leaves the last status alone

    dev->replies.push_back({1, 2, 3});  // short reply
    EXPECT_EQ(QueryBand(usb, 1, status), -1);
    ExpectClosedAroundEveryTransfer();
}

TEST_F(UsbTransport, CommandDataCarriesTheData)
{
    dev->replies.push_back({3});
    ASSERT_EQ(StartJob(usb, 6365, 5), 0);
    EXPECT_EQ(dev->writes[0].bytes, (Bytes {10, 32, 0xDD, 0x18, 0, 0, 5, 0, 0, 0}));
    EXPECT_EQ(lastStatus, 3);
}

// Two bytes, zero bytes and no reply at all each fail a command, and none of them may overwrite
// the 9 set beforehand.
TEST_F(UsbTransport, WrongReplySizesFailAndKeepTheLastStatus)
{
    lastStatus = 9;
    dev->replies.push_back({4, 4});
    EXPECT_EQ(PollStatus(usb), -1);
    dev->replies.push_back({});
    EXPECT_EQ(SendPanelCommand(usb, cmd::FanOn), -1);
    EXPECT_EQ(PollStatus(usb), -1);  // no reply at all: the read times out
    EXPECT_EQ(lastStatus, 9);
    ExpectClosedAroundEveryTransfer();
}

TEST_F(UsbTransport, ShortWriteFailsWithoutReading)
{
    dev->shortWriteBy = 1;
    dev->replies.push_back({4});
    EXPECT_EQ(PollStatus(usb), -1);
    EXPECT_TRUE(dev->reads.empty());
}

TEST_F(UsbTransport, NoDeviceFailsEveryOperationQuietly)
{
    dev->attached = false;
    uint8_t reply[8];
    const Bytes raster(100, 1);
    EXPECT_EQ(usb.SendCommand(15), -1);
    EXPECT_EQ(usb.SendQuery(17, Bytes {8}, reply), -1);
    EXPECT_EQ(usb.SendCommandData(32, Bytes(8, 0)), -1);
    EXPECT_EQ(usb.SendRasterData(raster, 100), -1);
    EXPECT_EQ(usb.Open(), -1);
    EXPECT_EQ(dev->opens, 0);
    EXPECT_TRUE(dev->writes.empty());
}

TEST_F(UsbTransport, FailedClaimClosesTheDevice)
{
    dev->claimFails = true;
    EXPECT_EQ(usb.SendCommand(15), -1);
    EXPECT_EQ(dev->opens, 1);
    EXPECT_EQ(dev->closes, 1);
    EXPECT_EQ(dev->releases, 0);
    EXPECT_FALSE(dev->open);
}

// 1000 bytes round up to 1024, sixteen 64-byte packets, and the 24 padding bytes come from the
// caller's buffer, so here they are 0xEE.
TEST_F(UsbTransport, RasterGoesAsOneBulkWritePaddedToSixtyFour)
{
    Bytes band(1024, 0xEE);  // the band buffer owns the padding
    std::iota(band.begin(), band.begin() + 1000, 0);
    ASSERT_EQ(usb.SendRasterData(band, 1000), 1000);
    ASSERT_EQ(dev->writes.size(), 1u);
    EXPECT_EQ(dev->writes[0].endpoint, 0x02);
    EXPECT_EQ(dev->writes[0].timeoutMs, 5000u);
    EXPECT_EQ(dev->writes[0].bytes, band);
    EXPECT_TRUE(dev->reads.empty());  // no acknowledgement over USB
    ExpectClosedAroundEveryTransfer();
}

// When the buffer holds exactly the data, the padding is zero-filled instead; a length of 1001
// exceeds the 1000-byte buffer and fails.
TEST_F(UsbTransport, RasterNeverReadsPastTheCallersBuffer)
{
    const Bytes band(1000, 0x55);  // exactly the data: the padding is zeros
    ASSERT_EQ(usb.SendRasterData(band, 1000), 1000);
    ASSERT_EQ(dev->writes[0].bytes.size(), 1024u);
    EXPECT_EQ(dev->writes[0].bytes[999], 0x55);
    EXPECT_EQ(dev->writes[0].bytes[1000], 0);
    EXPECT_EQ(dev->writes[0].bytes[1023], 0);
    EXPECT_EQ(usb.SendRasterData(band, 1001), -1);  // more than the caller owns
}

TEST_F(UsbTransport, RasterLengthZeroSendsNothing)
{
    const Bytes band(64, 0);
    EXPECT_EQ(usb.SendRasterData(band, 0), 0);
    EXPECT_TRUE(dev->writes.empty());
}

TEST_F(UsbTransport, ShortRasterWriteFails)
{
    const Bytes band(128, 1);
    dev->shortWriteBy = 64;
    EXPECT_EQ(usb.SendRasterData(band, 100), -1);
}

} // namespace
