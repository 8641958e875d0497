/*
 * Checks each request builder against an exact frame: the first byte is the whole frame's length
 * and the second the command code, and every request also carries the link operation and reply
 * size its transport will use. Reply decoders must take little-endian bytes of exactly their size,
 * and the plotter-side encoders and ParseFrame must round-trip with them. The PlotterCommands
 * helpers, run through RecordingLink, must decode only when the link reports success.
 */
#include "link/PlotterCommands.h"
#include "link/Protocol.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace brontel;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes FrameOf(const PlotterRequest& r)
{
    const auto f = r.Frame();
    return Bytes(f.View().begin(), f.View().end());
}

// One table row: build runs inside the test so each case makes its own request, and frame is the
// exact expected byte sequence, length byte first.
struct FrameCase {
    const char* name;
    std::function<PlotterRequest()> build;
    LinkOperation operation;
    size_t replySize;
    Bytes frame;
};

void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProtocolFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(ProtocolFrames, FrameIsByteExact)
{
    const auto& c = GetParam();
    const PlotterRequest r = c.build();
    EXPECT_EQ(FrameOf(r), c.frame);
    EXPECT_EQ(r.operation, c.operation);
    EXPECT_EQ(r.replySize, c.replySize);
}

// Length 10 and code 32, then 6365 as four little-endian bytes (0xDD, 0x18, 0, 0) and 5 written
// the same way.
Bytes StartJobFrame()
{
    // 6365 rows per band (a 1000 mm page at 6.153 px/mm), 5 bands.
    return {10, 32, 0xDD, 0x18, 0, 0, 5, 0, 0, 0};
}

// 54 is the two header bytes plus the 52-byte wire form, so the expected frame is built from
// ToWire rather than spelled out.
Bytes WriteParamsFrame()
{
    Bytes f {54, 35};
    const auto wire = ToWire(StartupDefaults(0x0100007F));
    f.insert(f.end(), wire.begin(), wire.end());
    return f;
}

// Query frames carry their reply size as data (8 for the position, 52 for the parameters) and band
// indices as four little-endian bytes, so 0x01020304 goes out as 4, 3, 2, 1.
INSTANTIATE_TEST_SUITE_P(
    Link, ProtocolFrames,
    testing::Values(
        FrameCase {"StatusPoll", [] { return StatusPollRequest(); }, LinkOperation::Command, 1, {0x02, 0x0F}},
        FrameCase {"Pause", [] { return *PanelCommandRequest(cmd::PauseJob); }, LinkOperation::Command, 1, {0x02, 0x0B}},
        FrameCase {"JogStop", [] { return *PanelCommandRequest(cmd::JogStop); }, LinkOperation::Command, 1, {0x02, 0x01}},
        FrameCase {"ReturnToOrigin", [] { return *PanelCommandRequest(cmd::ReturnToOrigin); }, LinkOperation::Command, 1, {0x02, 0x0E}},
        FrameCase {"ReadPosition", [] { return ReadPositionRequest(); }, LinkOperation::Query, 8, {0x03, 0x11, 0x08}},
        FrameCase {"ReadParams", [] { return ReadParamsRequest(); }, LinkOperation::Query, 52, {3, 21, 52}},
        FrameCase {"BandQuery1", [] { return BandQueryRequest(1); }, LinkOperation::Query, 6, {0x06, 0x30, 0x01, 0, 0, 0}},
        FrameCase {"BandSent1", [] { return BandSentRequest(1); }, LinkOperation::Query, 2, {0x06, 0x31, 0x01, 0, 0, 0}},
        FrameCase {"BandQueryLarge", [] { return BandQueryRequest(0x01020304); }, LinkOperation::Query, 6, {0x06, 0x30, 4, 3, 2, 1}},
        FrameCase {"StartJob", [] { return StartJobRequest(6365, 5); }, LinkOperation::CommandData, 1, StartJobFrame()},
        FrameCase {"WriteParams", [] { return WriteParamsRequest(StartupDefaults(0x0100007F)); }, LinkOperation::CommandData, 1,
                   WriteParamsFrame()}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(Protocol, ParameterWriteFrameIsFiftyFourBytes)
{
    const auto f = WriteParamsRequest(StartupDefaults(0x0100007F)).Frame();
    EXPECT_EQ(f.size, 54u);
    EXPECT_EQ(f.Data().size(), 52u);
    // The 4 bytes after the record are not set by the program: zeros on the wire.
    for (size_t i = 48; i < 52; ++i)
        EXPECT_EQ(f.Data()[i], 0);
}

// PanelCommandRequest is empty outside 1 to 14, so a code such as 35, the parameter write, cannot
// go out as a bare command.
TEST(Protocol, OnlyCodesOneToFourteenArePanelCommands)
{
    EXPECT_FALSE(PanelCommandRequest(0));
    EXPECT_TRUE(PanelCommandRequest(1));
    EXPECT_TRUE(PanelCommandRequest(14));
    EXPECT_FALSE(PanelCommandRequest(15));
    EXPECT_FALSE(PanelCommandRequest(35));
}

// With the two header bytes, 62 data bytes make the largest frame at 64 bytes; one more data byte
// is refused.
TEST(Protocol, FramesRefuseMoreThanSixtyTwoDataBytes)
{
    const Bytes data(63, 1);
    EXPECT_FALSE(BuildFrame(35, data));
    EXPECT_TRUE(BuildFrame(35, std::span(data).first(62)));
}

// 0x10, 0x27, 0, 0 decodes to 10000 and four 0xFF bytes to -1; the band's last field is 3 + 1·256
// = 259. A 48-byte parameter reply fails and must leave the old address in place until a full 52
// bytes are given.
TEST(Protocol, RepliesDecodeLittleEndianAndWantTheirExactSize)
{
    const Bytes pos {0x10, 0x27, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(DecodePosition(pos));
    EXPECT_EQ(*DecodePosition(pos), (PlotterPosition {10000, -1}));
    EXPECT_FALSE(DecodePosition(std::span(pos).first(7)));

    const Bytes band {4, 1, 3, 1, 0, 0};
    ASSERT_TRUE(DecodeBandStatus(band));
    EXPECT_EQ(*DecodeBandStatus(band), (BandStatus {4, 1, 259}));
    EXPECT_FALSE(DecodeBandStatus(Bytes {4, 1, 3, 1, 0}));

    MachineParams mp = StartupDefaults(0x0100007F);
    const MachineParams before = mp;
    auto wire = ToWire(StartupDefaults(0x0500007F));
    EXPECT_FALSE(DecodeParams(std::span(wire).first(48), mp));
    EXPECT_EQ(mp.ipAddress, before.ipAddress);
    EXPECT_TRUE(DecodeParams(wire, mp));
    EXPECT_EQ(mp.ipAddress, 0x0500007Fu);
}

// The stream is a six-byte band query followed by a status poll, and ParseFrame returns only the
// first. A four-byte prefix sets needMore because its length byte promises six, while {1, 0} fails
// with needMore cleared, so it is treated as an error rather than a wait.
TEST(Protocol, PlotterSideRoundTrips)
{
    EXPECT_EQ(DecodePosition(EncodePosition({-5, 123456})), (PlotterPosition {-5, 123456}));
    EXPECT_EQ(DecodeBandStatus(EncodeBandStatus({6, 0, 17})), (BandStatus {6, 0, 17}));
    const auto job = StartJobRequest(6365, 5);
    EXPECT_EQ(DecodeStartJob(job.Data()), (JobGeometry {6365, 5}));
    EXPECT_EQ(DecodeBandIndex(BandQueryRequest(9).Data()), 9);
    EXPECT_FALSE(DecodeBandIndex(job.Data()));

    bool needMore = false;
    const Bytes stream {0x06, 0x30, 0x01, 0, 0, 0, 0x02, 0x0F};
    const auto first = ParseFrame(stream, needMore);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Code(), cmd::BandQuery);
    EXPECT_EQ(first->size, 6u);
    EXPECT_FALSE(ParseFrame(std::span(stream).first(4), needMore));
    EXPECT_TRUE(needMore);
    EXPECT_FALSE(ParseFrame(Bytes {1, 0}, needMore));
    EXPECT_FALSE(needMore);
}

// A link that records what it was asked and answers from a script.
struct RecordingLink : IPlotterLink {
    // Each field holds the latest call only and is overwritten by the next; result is what the
    // three command calls return, while SendRasterData returns the length it was given.
    LinkOperation op {};
    uint8_t code = 0;
    Bytes data;
    size_t replySize = 0;
    Bytes reply;
    int result = 0;

    int SendCommand(uint8_t c) override
    {
        op = LinkOperation::Command;
        code = c;
        return result;
    }
    int SendQuery(uint8_t c, std::span<const uint8_t> d, std::span<uint8_t> r) override
    {
        op = LinkOperation::Query;
        code = c;
        data.assign(d.begin(), d.end());
        replySize = r.size();
        // Copies at most r.size() bytes of the scripted reply, so a longer script is cut short and
        // a shorter one leaves the rest of r as it was.
        std::copy_n(reply.begin(), std::min(reply.size(), r.size()), r.begin());
        return result;
    }
    int SendCommandData(uint8_t c, std::span<const uint8_t> d) override
    {
        op = LinkOperation::CommandData;
        code = c;
        data.assign(d.begin(), d.end());
        return result;
    }
    int SendRasterData(std::span<const uint8_t>, int length) override { return length; }
};

// Band queries use code 48 with the index as four bytes and a six-byte reply; ConfirmBand uses
// code 49 with a two-byte reply. A link result of -1 is passed back to the caller unchanged.
TEST(PlotterCommands, QueriesDecodeOnSuccessOnly)
{
    RecordingLink link;
    link.reply = {4, 0, 7, 0, 0, 0};
    BandStatus status;
    ASSERT_EQ(QueryBand(link, 3, status), 0);
    EXPECT_EQ(link.op, LinkOperation::Query);
    EXPECT_EQ(link.code, 48);
    EXPECT_EQ(link.data, (Bytes {3, 0, 0, 0}));
    EXPECT_EQ(link.replySize, 6u);
    EXPECT_EQ(status, (BandStatus {4, 0, 7}));

    link.result = -1;
    link.reply = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(QueryBand(link, 3, status), -1);
    EXPECT_EQ(status, (BandStatus {4, 0, 7}));  // untouched by a failed query

    link.result = 0;
    PlotterPosition pos;
    link.reply = {1, 0, 0, 0, 2, 0, 0, 0};
    ASSERT_EQ(ReadPosition(link, pos), 0);
    EXPECT_EQ(pos, (PlotterPosition {1, 2}));
    EXPECT_EQ(link.data, (Bytes {8}));

    EXPECT_EQ(ConfirmBand(link, 1), 0);
    EXPECT_EQ(link.code, 49);
    EXPECT_EQ(link.replySize, 2u);
}

// cmd::WriteParams is refused as a panel command since its code, 35, is outside 1 to 14; StartJob
// sends rows and bands as two little-endian 32-bit values, and ReadParameters replaces the whole
// record, address included.
TEST(PlotterCommands, EachCommandUsesItsOperation)
{
    RecordingLink link;
    EXPECT_EQ(PollStatus(link), 0);
    EXPECT_EQ(link.op, LinkOperation::Command);
    EXPECT_EQ(link.code, 15);
    EXPECT_EQ(SendPanelCommand(link, cmd::CancelJob), 0);
    EXPECT_EQ(link.code, 13);
    EXPECT_EQ(SendPanelCommand(link, cmd::WriteParams), -1);
    EXPECT_EQ(StartJob(link, 100, 2), 0);
    EXPECT_EQ(link.op, LinkOperation::CommandData);
    EXPECT_EQ(link.data, (Bytes {100, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(WriteParameters(link, StartupDefaults(0)), 0);
    EXPECT_EQ(link.code, 35);
    EXPECT_EQ(link.data.size(), 52u);

    MachineParams mp = StartupDefaults(0x0100007F);
    const auto wire = ToWire(StartupDefaults(0x0900007F));
    link.reply.assign(wire.begin(), wire.end());
    ASSERT_EQ(ReadParameters(link, mp), 0);
    EXPECT_EQ(link.code, 21);
    EXPECT_EQ(link.data, (Bytes {52}));
    EXPECT_EQ(mp.ipAddress, 0x0900007Fu);
}

} // namespace
