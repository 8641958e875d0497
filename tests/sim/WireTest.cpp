// The simulator's own reading of the wire, against bytes worked out by hand
// from the wire layout: frames, the parameter record, and small bands.
// These hold the simulator to the layout itself, so that the end-to-end
// comparison with the program is a comparison of two readings of it.
#include "sim/wire/BandDecoder.h"
#include "sim/wire/Frames.h"
#include "sim/wire/ParamRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

using namespace brontel::sim::wire;

namespace {

using Bytes = std::vector<uint8_t>;

// The first byte counts the whole frame: in {0x03,0x11,0x08} it covers the length byte, code 0x11
// and one data byte. Fewer bytes than that, or none at all, give NeedMore. A length of 0 or 1
// leaves no room for a code, and 65 is refused outright.
TEST(WireFrames, ReadsTheFramesAsTheyComeAndRefusesWhatIsNoFrame)
{
    struct Case {
        Bytes bytes;
        FrameParse parse;
        uint8_t code;
        Bytes data;
    };
    const Case cases[] = {
        {{0x02, 0x0F}, FrameParse::Complete, code::StatusPoll, {}},
        {{0x03, 0x11, 0x08}, FrameParse::Complete, code::ReadPosition, {0x08}},
        {{0x03, 0x15, 0x34}, FrameParse::Complete, code::ReadParams, {52}},
        {{0x06, 0x30, 0x01, 0x00, 0x00, 0x00, 0x02, 0x0F}, FrameParse::Complete, code::BandQuery, {1, 0, 0, 0}},
        {{0x06, 0x31, 0x01, 0x00}, FrameParse::NeedMore, 0, {}},
        {{}, FrameParse::NeedMore, 0, {}},
        {{0x00, 0x0F}, FrameParse::Malformed, 0, {}},
        {{0x01}, FrameParse::Malformed, 0, {}},
        {{65, 0x23}, FrameParse::Malformed, 0, {}},
    };
    for (const auto& c : cases) {
        Frame f;
        ASSERT_EQ(ParseFrame(c.bytes, f), c.parse) << testing::PrintToString(c.bytes);
        if (c.parse != FrameParse::Complete)
            continue;
        EXPECT_EQ(f.code, c.code);
        EXPECT_EQ(f.data, c.data);
        // Only the first f.Size() bytes are rebuilt: the band query case is followed by a second
        // frame, 02 0F, that the parse must leave alone.
        EXPECT_EQ(BuildFrame(f.code, f.data), Bytes(c.bytes.begin(), c.bytes.begin() + f.Size()));
    }
    // The parameter write fills the 64-byte frame: length byte 54, code 35, 52 data bytes.
    Bytes write(54, 0xAB);
    // 54 is the length byte, the code, and 52 data bytes.
    write[0] = 54;
    write[1] = code::WriteParams;
    Frame f;
    ASSERT_EQ(ParseFrame(write, f), FrameParse::Complete);
    EXPECT_EQ(f.data.size(), kParamRecordBytes);
}

TEST(WireFrames, NumbersAreLittleEndianInt32)
{
    // Four bytes are read as a signed little-endian value, so FF FF FF FF is -1 and three bytes
    // are refused.
    EXPECT_EQ(ParseBandIndex(Bytes {0x01, 0x00, 0x00, 0x00}), 1);
    EXPECT_EQ(ParseBandIndex(Bytes {0xFF, 0xFF, 0xFF, 0xFF}), -1);
    EXPECT_EQ(ParseBandIndex(Bytes {0x01, 0x00, 0x00}), std::nullopt);
    // 0x18DD is 6365 rows, then 5 bands; nine bytes are refused, so exactly eight are needed.
    const auto job = ParseStartJob(Bytes {0xDD, 0x18, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00});
    ASSERT_TRUE(job);
    EXPECT_EQ(job->rowsPerBand, 6365);
    EXPECT_EQ(job->bandCount, 5);
    EXPECT_EQ(ParseStartJob(Bytes(9, 0)), std::nullopt);
    // 258 is 0x0102 and comes out as 02 01, low byte first.
    EXPECT_EQ(BandQueryReply(status::Plotting, true, 258), (std::array<uint8_t, 6> {4, 1, 0x02, 0x01, 0, 0}));
    EXPECT_EQ(PositionReply(-2, 0x01020304), (std::array<uint8_t, 8> {0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
}

// The factory record for a plotter at 127.0.0.1, field by field.
const Bytes kFactoryRecord = {
    0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x4E, 0x40,  //  0 feed pulses per mm, 60.8
    0xE9, 0x26, 0x31, 0x08, 0xAC, 0x9C, 0x18, 0x40,  //  8 carriage pixels per mm, 6.153
    0x7F, 0x00, 0x00, 0x01,                          // 16 127.0.0.1
    0x10, 0x27, 0x10, 0x27,                          // 20 calibration 1000.0 mm, X and Y
    0x3A, 0x08,                                      // 24 machine length 2106 mm
    0x0A, 0x00,                                      // 26 start adjustment 10 mm
    0xEE, 0x02,                                      // 28 carriage maximum speed 750
    0x00, 0x1A, 0x01, 0x02, 0x91, 0x14,              // 30 both heads, columns 26, both ways, overlap 2, head 2 at 145, correction 20
    0x50, 0x32, 0x04, 0x00, 0x01, 0x00, 0x96, 0x00,  // 36 idle 80, gap 50, 4 pulses, no return, width 1, no cleaning, start speed 150, not desktop
    0x19,                                            // 44 brake 25 mm
    0x00, 0x00, 0x00,                                // 45 reserved
    0x00, 0x00, 0x00, 0x00,                          // 48 what follows the record
};

TEST(WireParamRecord, FactoryRecordHasTheLayoutOfTheWire)
{
    // This is checked both ways: encoding the factory record gives the hand-written bytes, and
    // decoding them gives an equal record.
    const auto record = ParamRecord::FactoryDefaults({127, 0, 0, 1});
    const auto bytes = record.Encode();
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), kFactoryRecord);
    const auto back = ParamRecord::Decode(kFactoryRecord);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);
}

TEST(WireParamRecord, WrittenBytesComeBackAsWrittenAndOnlyWhole)
{
    Bytes written(kParamRecordBytes);
    // 7i+1 modulo 256 never repeats for i below 256, so a field read at the wrong offset shows up
    // as a wrong value.
    for (size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<uint8_t>(i * 7 + 1);
    const auto record = ParamRecord::Decode(written);
    ASSERT_TRUE(record);
    // The machine length is a 16-bit little-endian value at offset 24.
    EXPECT_EQ(record->machineLenMm, written[25] << 8 | written[24]);
    EXPECT_EQ(record->headSelect, written[30]);
    EXPECT_EQ(record->headOverlap, written[33]);
    EXPECT_EQ(record->head2Offset, written[34]);
    EXPECT_EQ(record->jetPulses, written[38]);
    EXPECT_EQ(record->brakeMm, written[44]);
    EXPECT_EQ(record->ip, (std::array<uint8_t, 4> {written[16], written[17], written[18], written[19]}));
    const auto again = record->Encode();
    // Every byte comes back, the reserved ones and those after the fields included.
    EXPECT_EQ(Bytes(again.begin(), again.end()), written);
    // Only the exact record length is decoded: neither the fields' length nor one byte over it is
    // accepted.
    EXPECT_FALSE(ParamRecord::Decode(Bytes(kParamFieldBytes, 0)));
    EXPECT_FALSE(ParamRecord::Decode(Bytes(kParamRecordBytes + 1, 0)));
}

TEST(WireNozzles, EveryNozzleHasOneBitAndTheSpareBitsFireNone)
{
    EXPECT_EQ(NozzleAt(0, 0), 0);
    EXPECT_EQ(NozzleAt(7, 1), 21);
    EXPECT_EQ(NozzleAt(13, 6), 149);
    EXPECT_EQ(NozzleAt(14, 1), 20);
    EXPECT_EQ(NozzleAt(15, 0), 1);
    EXPECT_EQ(NozzleAt(21, 5), 129);
    EXPECT_EQ(NozzleAt(7, 0), -1);   // the two bytes that start late
    EXPECT_EQ(NozzleAt(14, 0), -1);
    EXPECT_EQ(NozzleAt(6, 6), -1);   // would be nozzle 150
    EXPECT_EQ(NozzleAt(21, 6), -1);
    std::set<int> seen;
    // Bit 7 must fire nothing in every byte, and no nozzle may come from two places.
    for (int byte = 0; byte < kRecordBytes; ++byte) {
        EXPECT_EQ(NozzleAt(byte, 7), -1);
        for (int bit = 0; bit < 8; ++bit)
            if (const int n = NozzleAt(byte, bit); n >= 0) {
                EXPECT_TRUE(seen.insert(n).second) << "nozzle " << n << " twice";
            }
    }
    // 150 distinct non-negative nozzles whose largest is 149 can only be exactly 0 to 149.
    EXPECT_EQ(seen.size(), 150u);
    EXPECT_EQ(*seen.rbegin(), 149);
}

// A zero run: the zero word, then the count.
void Zeros(Bytes& s, uint16_t count)
{
    // The count is written low byte first: 663 is 0x0297 and gives 00 00 97 02.
    s.insert(s.end(), {0, 0, static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)});
}

// Each pair is a run of zeros (left out when 0) and then the word; `tail` adds trailing zeros. For
// example, {{663,0x0200}} with tail 18 makes 663 + 1 + 18 = 682 words, one row plus the lead-in
// times 22.
Bytes Stream(std::initializer_list<std::pair<uint16_t, uint16_t>> runsThenWord, uint16_t tail)
{
    Bytes s;
    for (const auto& [zeros, word] : runsThenWord) {
        if (zeros > 0)
            Zeros(s, zeros);
        s.push_back(static_cast<uint8_t>(word));
        s.push_back(static_cast<uint8_t>(word >> 8));
    }
    if (tail > 0)
        Zeros(s, tail);
    return s;
}

TEST(WireBands, SmallBandsPrintWhereTheLayoutPutsThem)
{
    struct Case {
        const char* what;
        HeadGeometry heads;
        int32_t rows;
        Bytes stream;
        std::vector<std::pair<int, int>> ink;  // (carriage pixel, nozzle column)
        int64_t stray;
    };
    // A row of the unpacked band is 22 words; 30 lead-in rows come first,
    // so the first pixel's record A starts at word 660 and its record B at 671.
    const Case cases[] = {
        {"head 1 alone: nozzle 21 is bit 1 of byte 7", {1, 2, 145}, 1, Stream({{663, 0x0200}}, 18), {{0, 21}}, 0},
        {"head 1 alone: nozzle 149 is bit 6 of byte 13, second pixel", {1, 0, 0}, 2,
         Stream({{682 + 6, 0x4000}}, 15), {{1, 149}}, 0},
        {"both heads, overlap 3: head 2's nozzle 3 is column 150", {0, 3, 0}, 1, Stream({{671, 0x0100}}, 10),
         {{0, 150}}, 0},
        {"both heads: record A comes head 2's offset rows late", {0, 2, 1}, 2, Stream({{682, 0x0001}}, 21),
         {{0, 0}}, 0},
        {"both heads: head 2's last nozzle is column 297 with overlap 2", {0, 2, 0}, 1,
         Stream({{671 + 6, 0x4000}}, 4), {{0, 297}}, 0},
        {"head 2 alone: record B, offset rows late", {2, 2, 1}, 2, Stream({{682 + 11 + 6, 0x4000}}, 4), {{0, 149}},
         0},
        {"both heads: record B and record A of one pixel", {0, 2, 0}, 1, Stream({{660, 0x0001}, {10, 0x0002}}, 10),
         {{0, 0}, {0, 170}}, 0},
        {"a bit in the lead-in fires nothing", {1, 2, 145}, 1, Stream({{22, 0x0001}}, 659), {}, 1},
        {"bit 7 fires nothing", {1, 2, 145}, 1, Stream({{660, 0x0080}}, 21), {}, 1},
        {"bit 0 of byte 7 fires nothing", {1, 2, 145}, 1, Stream({{663, 0x0100}}, 18), {}, 1},
        {"head 2's overlapped nozzles never fire", {0, 3, 0}, 1, Stream({{671, 0x0001}}, 10), {}, 1},
        {"record B with head 1 alone fires nothing", {1, 2, 0}, 1, Stream({{671, 0x0001}}, 10), {}, 1},
        {"record A before head 2's offset has passed", {0, 2, 5}, 6, Stream({{660, 0x0001}}, 131), {}, 1},
        {"a head selection other than 0, 1, 2 prints nothing", {3, 2, 0}, 1, Stream({{660, 0x0001}}, 21), {}, 1},
    };
    // Word 663 is word 3 of record A, so 0x0200 sets bit 1 of byte 7, which is nozzle 21. Both ink
    // lists are sorted, so the order of the scan does not matter. `stray` counts the set bits that
    // fire no nozzle.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintedBand band;
        const auto result = DecodeBand(c.stream, c.rows, c.heads, band);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.strayBits, c.stray);
        // Rows exclude the 30 lead-in rows.
        EXPECT_EQ(band.Rows(), c.rows);
        EXPECT_EQ(band.Columns(), c.heads.Columns());
        std::vector<std::pair<int, int>> ink;
        for (int col = 0; col < band.Columns(); ++col)
            for (int row = 0; row < band.Rows(); ++row)
                if (band.Ink(row, col))
                    ink.emplace_back(row, col);
        std::sort(ink.begin(), ink.end());
        auto expected = c.ink;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ink, expected);
    }
}

TEST(WireBands, StreamsThatDoNotFillTheBandExactlyAreRefused)
{
    const HeadGeometry heads {0, 2, 145};
    struct Case {
        const char* what;
        Bytes stream;
    };
    // One row needs exactly (1+30)*22 = 682 words, so 681 and 683 words are both refused, and ink
    // at word 682 is one word past the end. A zero word with a count of 0 is also refused.
    const Case cases[] = {
        {"a word short", Stream({}, 681)},
        {"a word over", Stream({}, 683)},
        {"ink beyond the band", Stream({{682, 0x0001}}, 0)},
        {"a zero word without its count", Bytes {0, 0}},
        {"half a word", Bytes {0x00, 0x00, 0xAA, 0x02, 0x01}},
        {"a run of no zeros", Bytes {0, 0, 0, 0, 0, 0, 0xAA, 0x02}},
        {"nothing", Bytes {}},
    };
    for (const auto& c : cases) {
        PrintedBand band;
        EXPECT_FALSE(DecodeBand(c.stream, 1, heads, band).ok) << c.what;
    }
    PrintedBand band;
    // One run of 682 zeros fills a blank one-row band exactly.
    EXPECT_TRUE(DecodeBand(Stream({}, 682), 1, heads, band).ok);  // a blank band is one run
    // A run holds at most 65000 zero words: 132,000 of them take three.
    Bytes blank;
    Zeros(blank, 65000);
    Zeros(blank, 65000);
    Zeros(blank, 2000);
    // (5970+30)*22 = 132000 = 65000 + 65000 + 2000 words.
    const auto result = DecodeBand(blank, 5970, heads, band);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.strayBits, 0);
}

TEST(WireBands, ColumnsPerBandFollowTheHeads)
{
    // Both heads give 300 columns less the overlap; a single head gives 150 whatever the overlap.
    EXPECT_EQ((HeadGeometry {0, 2, 145}.Columns()), 298);
    EXPECT_EQ((HeadGeometry {0, 0, 145}.Columns()), 300);
    EXPECT_EQ((HeadGeometry {1, 2, 145}.Columns()), 150);
    EXPECT_EQ((HeadGeometry {2, 2, 145}.Columns()), 150);
}

} // namespace
