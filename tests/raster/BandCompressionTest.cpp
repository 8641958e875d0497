#include "raster/BandCompression.h"

#include "raster/BandLayout.h"
#include "raster/RowSet.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace brontel;

namespace {

std::vector<uint16_t> Words(const std::vector<uint8_t>& bytes)
{
    std::vector<uint16_t> w(bytes.size() / 2);
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return w;
}

std::vector<uint16_t> Compress(const std::vector<uint8_t>& rows, const uint64_t* written = nullptr)
{
    const int rowCount = static_cast<int>(rows.size() / kBandBufferRowBytes);
    std::vector<uint8_t> out(CompressedBound(rowCount));
    out.resize(CompressBandRows(rows.data(), rowCount, written, out.data()));
    return Words(out);
}

} // namespace

TEST(BandCompression, ZeroRunThenAWord)
{
    // 22 zero words (one row) and the word 0x0001 starting the next.
    std::vector<uint8_t> rows(2 * kBandBufferRowBytes, 0);
    rows[kBandBufferRowBytes] = 0x01;
    const auto words = Compress(rows);
    ASSERT_GE(words.size(), 3u);
    EXPECT_EQ(words[0], 0x0000);
    EXPECT_EQ(words[1], 22);
    EXPECT_EQ(words[2], 0x0001);
    // ... then the rest of that row: 21 zero words.
    EXPECT_EQ(words, (std::vector<uint16_t>{0, 22, 1, 0, 21}));
}

TEST(BandCompression, LongZeroRunsSplitAt65000)
{
    // 5909 rows of 22 zero words: 129,998 words.
    std::vector<uint8_t> rows(size_t(5909) * kBandBufferRowBytes, 0);
    EXPECT_EQ(Compress(rows), (std::vector<uint16_t>{0, 65000, 0, 64998}));
    // Exactly 130,000 zero words, then a word: the runs close at 65000 each.
    std::vector<uint8_t> bytes(130000 * 2 + 2 * 20, 0);
    bytes[130000 * 2] = 0x34;
    bytes[130000 * 2 + 1] = 0x12;
    ASSERT_EQ(bytes.size() % kBandBufferRowBytes, 0u);
    EXPECT_EQ(Compress(bytes), (std::vector<uint16_t>{0, 65000, 0, 65000, 0x1234, 0, 19}));
}

TEST(BandCompression, WrittenRowsOnlySkipRowsKnownToBeZero)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 30; ++round) {
        const int rowCount = 1 + static_cast<int>(rng() % 9000);
        std::vector<uint8_t> rows(size_t(rowCount) * kBandBufferRowBytes, 0);
        std::vector<uint64_t> written(RowSetWords(rowCount), 0);
        const int inked = static_cast<int>(rng() % 200);
        for (int k = 0; k < inked; ++k) {
            const size_t r = rng() % rowCount;
            RowSetAdd(written.data(), int64_t(r));
            if (rng() % 4)  // a flagged row may still be zero
                rows[r * kBandBufferRowBytes + rng() % kBandBufferRowBytes] = static_cast<uint8_t>(1 + rng() % 255);
        }
        EXPECT_EQ(Compress(rows, written.data()), Compress(rows));
    }
}

TEST(BandCompression, RandomBandBuffersSurviveTheRoundTrip)
{
    std::mt19937 rng(3);
    for (int round = 0; round < 40; ++round) {
        const int rowCount = 1 + static_cast<int>(rng() % 3000);
        std::vector<uint8_t> rows(size_t(rowCount) * kBandBufferRowBytes, 0);
        // From nearly empty to the worst case of alternating zero and non-zero words.
        const int density = round % 4;
        for (size_t i = 0; i < rows.size(); i += 2) {
            const bool set = density == 3 ? (i / 2) % 2 == 1 : rng() % 100 < unsigned(density * 30);
            if (set) {
                rows[i] = static_cast<uint8_t>(rng());
                rows[i + 1] = static_cast<uint8_t>(rng() | (rng() % 2 ? 0 : 1));
            }
        }
        std::vector<uint8_t> stream(CompressedBound(rowCount) + 600, 0xAA);
        const size_t length = CompressBandRows(rows.data(), rowCount, nullptr, stream.data());
        ASSERT_LE(length, CompressedBound(rowCount));
        std::fill(stream.begin() + long(length), stream.end(), 0);  // transport padding
        std::vector<uint8_t> back(rows.size(), 0xCC);
        const DecompressResult r = DecompressBand(stream, back);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.consumed, length);
        EXPECT_EQ(back, rows);
    }
}

TEST(BandCompression, WorstCaseGrowsByHalf)
{
    const int rowCount = kMaxBandRows;
    std::vector<uint8_t> rows(size_t(rowCount) * kBandBufferRowBytes, 0);
    for (size_t i = 2; i < rows.size(); i += 4)
        rows[i] = 1;
    std::vector<uint8_t> out(kCompressedBandBytes);
    const size_t length = CompressBandRows(rows.data(), rowCount, nullptr, out.data());
    EXPECT_EQ(length, kBandBufferBytes / 2 * 3);
    EXPECT_LE(PaddedLength(length), kCompressedBandBytes);
}

TEST(BandCompression, BrokenStreamsAreReported)
{
    std::vector<uint8_t> out(44);
    const struct {
        std::vector<uint8_t> stream;
        const char* what;
    } cases[] = {
        {{}, "empty"},
        {{0x01, 0x00}, "too short"},
        {{0x00, 0x00}, "zero without a count"},
        {{0x00, 0x00, 23, 0}, "run past the band"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DecompressBand(c.stream, out).ok) << c.what;
    std::vector<uint8_t> odd(43);
    EXPECT_FALSE(DecompressBand(std::vector<uint8_t>{0, 0, 22, 0}, odd).ok);
}

TEST(BandCompression, PaddingCoversBothTransports)
{
    EXPECT_EQ(PaddedLength(0), 0u);
    EXPECT_EQ(PaddedLength(1000), 1200u);  // two TCP chunks
    EXPECT_EQ(PaddedLength(599), 640u);    // USB blocks reach further
    EXPECT_EQ(PaddedLength(600), 640u);
    EXPECT_EQ(PaddedLength(640), 1200u);
}
