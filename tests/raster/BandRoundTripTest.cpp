// Assembling bitmap rows into firing records and decoding them again must
// give back every pixel a nozzle prints, for every head selection and
// overlap; through the compressed stream, the offset head's rows beyond the
// rows sent are the only loss.
#include "raster/BandCompression.h"
#include "raster/CBandDecoder.h"
#include "raster/CNozzleMap.h"

#include "RasterTestUtil.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace brontel;
using namespace brontel::test;

namespace {

class RoundTrip : public testing::TestWithParam<std::tuple<int, int>> {};

RasterParams Params(int headSelect, int ov, int h2)
{
    MachineParams mp = StartupDefaults(0);
    mp.byHeadSelect = static_cast<uint8_t>(headSelect);
    mp.byHeadOverlap = static_cast<uint8_t>(ov);
    mp.byHead2Pos = static_cast<uint8_t>(h2);
    return RasterParamsFrom(mp);
}

// The columns a head prints, and how many rows its record is delayed by.
bool Printed(const RasterParams& rp, int col)
{
    if (rp.headSelect == 0)
        return col < 300 - rp.ov;
    return (rp.headSelect == 1 || rp.headSelect == 2) && col < 150;
}

int Delay(const RasterParams& rp, int col)
{
    if (rp.headSelect == 0)
        return col < 150 ? rp.h2 : 0;
    return rp.headSelect == 2 ? rp.h2 : 0;
}

std::vector<uint8_t> RandomBitmap(std::mt19937& rng, int rows)
{
    std::vector<uint8_t> bitmap(size_t(rows) * kBandRowBytes);
    const unsigned density = rng() % 4;  // from sparse to every other bit
    for (auto& b : bitmap)
        b = density == 3 ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>(rng() % 8 < density ? rng() : 0);
    return bitmap;
}

} // namespace

TEST_P(RoundTrip, AssembleThenDecodeGivesBackThePrintedPixels)
{
    const auto [headSelect, ov] = GetParam();
    std::mt19937 rng(headSelect * 100 + ov);
    CBandDecoder decoder;
    for (int round = 0; round < 4; ++round) {
        const int rows = 1 + static_cast<int>(rng() % 400);
        const int h2 = round == 0 ? 250 : 100 + static_cast<int>(rng() % 151);
        const RasterParams rp = Params(headSelect, ov, h2);
        const std::vector<uint8_t> bitmap = RandomBitmap(rng, rows);
        const int bufferRows = rows + kLeadInRows + h2;
        std::vector<uint8_t> buffer(size_t(bufferRows) * kBandBufferRowBytes, 0);
        CNozzleMap(rp).Assemble(bitmap.data(), nullptr, rows, buffer.data(), nullptr);
        for (size_t i = 0; i < size_t(kLeadInRows) * kBandBufferRowBytes; ++i)
            ASSERT_EQ(buffer[i], 0) << "lead-in rows stay zero";

        // Straight from the whole band buffer: nothing is lost.
        BandDecodeResult r = decoder.DecodeRows(buffer.data(), bufferRows, rows, rp);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.strayBits, 0);
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < kBandColumns; ++c)
                ASSERT_EQ(BandBit(decoder.Bitmap(), i, c), Printed(rp, c) && BandBit(bitmap.data(), i, c))
                    << "row " << i << " column " << c;

        // Through the stream: only rows + 30 rows are sent.
        std::vector<uint8_t> stream(kCompressedBandBytes, 0);
        const size_t length = CompressBandRows(buffer.data(), rows + kLeadInRows, nullptr, stream.data());
        stream.resize(PaddedLength(length));
        r = decoder.Decode(stream, rows, rp);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.consumed, length);
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < kBandColumns; ++c) {
                const bool sent = i + Delay(rp, c) < rows;
                ASSERT_EQ(BandBit(decoder.Bitmap(), i, c), sent && Printed(rp, c) && BandBit(bitmap.data(), i, c))
                    << "row " << i << " column " << c;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(HeadsAndOverlaps, RoundTrip,
                         testing::Combine(testing::Values(0, 1, 2), testing::Range(0, 11)));

TEST(RoundTripOthers, OtherHeadSelectionsBuildBlankBands)
{
    std::mt19937 rng(9);
    const RasterParams rp = Params(3, 2, 145);
    const std::vector<uint8_t> bitmap = RandomBitmap(rng, 50);
    std::vector<uint8_t> buffer(size_t(50 + kLeadInRows + 145) * kBandBufferRowBytes, 0);
    CNozzleMap(rp).Assemble(bitmap.data(), nullptr, 50, buffer.data(), nullptr);
    EXPECT_EQ(buffer, std::vector<uint8_t>(buffer.size(), 0));
}

TEST(RoundTripOthers, BitsNoNozzleFiresAreCountedNotPrinted)
{
    const RasterParams rp = Params(0, 3, 145);
    CBandDecoder decoder;
    std::vector<uint8_t> rows(size_t(10 + kLeadInRows) * kBandBufferRowBytes, 0);
    rows[0] = 0x01;                                                // a lead-in row
    rows[size_t(kLeadInRows) * kBandBufferRowBytes + 5] = 0x80;    // bit 7
    // Head 2 nozzles 0-2 sit under head 1 with ov = 3 and never fire:
    // nozzle 1 is byte 15, bit 0 of record B.
    rows[size_t(kLeadInRows) * kBandBufferRowBytes + 22 + 15] = 0x01;
    // Nozzle 3 of head 2 is column 150 (byte 1, bit 0 of record B).
    rows[size_t(kLeadInRows + 4) * kBandBufferRowBytes + 22 + 1] = 0x01;
    const BandDecodeResult r = decoder.DecodeRows(rows.data(), 10 + kLeadInRows, 10, rp);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.strayBits, 3);
    EXPECT_TRUE(BandBit(decoder.Bitmap(), 4, 150));
    int ink = 0;
    for (int i = 0; i < 10; ++i)
        for (int c = 0; c < kBandColumns; ++c)
            ink += BandBit(decoder.Bitmap(), i, c);
    EXPECT_EQ(ink, 1);
}

TEST(RoundTripOthers, StreamsThatDoNotFitTheBandAreRefused)
{
    const RasterParams rp = Params(0, 2, 145);
    CBandDecoder decoder;
    const std::vector<uint8_t> shortStream{0, 0, 100, 0};
    EXPECT_FALSE(decoder.Decode(shortStream, 10, rp).ok);  // 10 + 30 rows need 880 words
    EXPECT_FALSE(decoder.Decode({}, 30000, rp).ok);
    EXPECT_FALSE(decoder.Decode({}, -5, rp).ok);
}
