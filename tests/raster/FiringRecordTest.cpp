/*
 * Checks the nozzle-to-bit layout of a 22-byte firing record and the conversions built on it.
 * NozzleAt maps a byte and bit to a nozzle or -1, NozzleBits maps each nozzle back to a byte and
 * mask, and PermuteNozzles and UnpermuteRecord move a per-nozzle array into a record and back.
 */
#include "raster/FiringRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

using namespace brontel;

namespace {

// The firing order written out byte by byte (-1: always 0).
constexpr int kTable[22][8] = {
    {0, 22, 44, 66, 88, 110, 132, -1},   {3, 25, 47, 69, 91, 113, 135, -1},   {6, 28, 50, 72, 94, 116, 138, -1},
    {9, 31, 53, 75, 97, 119, 141, -1},   {12, 34, 56, 78, 100, 122, 144, -1}, {15, 37, 59, 81, 103, 125, 147, -1},
    {18, 40, 62, 84, 106, 128, -1, -1},  {-1, 21, 43, 65, 87, 109, 131, -1},  {2, 24, 46, 68, 90, 112, 134, -1},
    {5, 27, 49, 71, 93, 115, 137, -1},   {8, 30, 52, 74, 96, 118, 140, -1},   {11, 33, 55, 77, 99, 121, 143, -1},
    {14, 36, 58, 80, 102, 124, 146, -1}, {17, 39, 61, 83, 105, 127, 149, -1}, {-1, 20, 42, 64, 86, 108, 130, -1},
    {1, 23, 45, 67, 89, 111, 133, -1},   {4, 26, 48, 70, 92, 114, 136, -1},   {7, 29, 51, 73, 95, 117, 139, -1},
    {10, 32, 54, 76, 98, 120, 142, -1},  {13, 35, 57, 79, 101, 123, 145, -1}, {16, 38, 60, 82, 104, 126, 148, -1},
    {19, 41, 63, 85, 107, 129, -1, -1},
};

} // namespace

TEST(FiringRecord, MatchesTheWrittenOutTable)
{
    // All 22 × 8 = 176 slots are compared, the -1 slots included.
    for (int j = 0; j < 22; ++j)
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(NozzleAt(j, k), kTable[j][k]) << "byte " << j << " bit " << k;
}

TEST(FiringRecord, NamedNozzlePositions)
{
    const auto& bits = NozzleBits();
    EXPECT_EQ(bits[21].byte, 7);
    EXPECT_EQ(bits[21].mask, 1 << 1);
    EXPECT_EQ(bits[149].byte, 13);
    EXPECT_EQ(bits[149].mask, 1 << 6);
    EXPECT_EQ(bits[0].byte, 0);
    EXPECT_EQ(bits[0].mask, 1 << 0);
    // Bit 7 is never used, so 22 × 7 = 154 slots remain; four of them are -1, leaving the 150
    // nozzles 0 to 149.
    for (int j = 0; j < 22; ++j)
        EXPECT_EQ(NozzleAt(j, 7), -1);
}

TEST(FiringRecord, EveryNozzleHasExactlyOneBit)
{
    std::set<std::pair<int, int>> used;
    for (const NozzleBit& b : NozzleBits()) {
        // One bit below 0x80 per nozzle and no repeated byte and mask pair make the mapping
        // one-to-one.
        EXPECT_EQ(__builtin_popcount(b.mask), 1);
        EXPECT_LT(b.mask, 0x80);
        EXPECT_TRUE(used.insert({b.byte, b.mask}).second);
    }
}

TEST(FiringRecord, PermuteAndUnpermuteAreInverse)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 50; ++round) {
        std::array<uint8_t, kNozzles> nozzles{};
        for (auto& n : nozzles)
            n = static_cast<uint8_t>(rng() & 1);
        std::array<uint8_t, kRecordBytes> record;
        // 0xEE has bit 7 set, so the check below fails unless PermuteNozzles writes each byte
        // whole instead of OR-ing into it.
        record.fill(0xEE);
        PermuteNozzles(nozzles, record);
        for (uint8_t b : record)
            EXPECT_EQ(b & 0x80, 0);
        std::array<uint8_t, kNozzles> back{};
        UnpermuteRecord(record, back);
        EXPECT_EQ(back, nozzles);
    }
}
