/*
 * Builds at compile time two tables for the nozzle order the header describes: one maps a record
 * byte and bit to a nozzle, the other maps a nozzle to its byte and mask. Packing and unpacking a
 * firing record then cost one table lookup per nozzle.
 */
#include "raster/FiringRecord.h"

namespace brontel {

namespace {

constexpr int ComputeNozzleAt(int byte, int bit)
{
    // For example, byte 1 gives r = 3, so bit 2 carries nozzle 3 + 44 = 47; byte 14 gives r = 20,
    // so its bit 0 gives -2 and is marked -1.
    const int r = (3 * byte) % kRecordBytes;
    const int p = r <= 19 ? r + 22 * bit : r + 22 * (bit - 1);
    if (bit == 7 || p < 0 || p >= kNozzles)
        return -1;
    return p;
}

constexpr std::array<std::array<int16_t, 8>, kRecordBytes> BuildNozzleAt()
{
    std::array<std::array<int16_t, 8>, kRecordBytes> t{};
    for (int j = 0; j < kRecordBytes; ++j)
        for (int k = 0; k < 8; ++k)
            t[j][k] = static_cast<int16_t>(ComputeNozzleAt(j, k));
    return t;
}

constexpr std::array<NozzleBit, kNozzles> BuildNozzleBits()
{
    std::array<NozzleBit, kNozzles> t{};
    // Inverts the same rule, so NozzleBits and NozzleAt always agree.
    for (int j = 0; j < kRecordBytes; ++j)
        for (int k = 0; k < 8; ++k)
            if (const int p = ComputeNozzleAt(j, k); p >= 0)
                t[p] = {static_cast<uint8_t>(j), static_cast<uint8_t>(1u << k)};
    return t;
}

constexpr auto kNozzleAt = BuildNozzleAt();
constexpr auto kNozzleBits = BuildNozzleBits();

} // namespace

const std::array<NozzleBit, kNozzles>& NozzleBits()
{
    return kNozzleBits;
}

int NozzleAt(int byte, int bit)
{
    if (byte < 0 || byte >= kRecordBytes || bit < 0 || bit > 7)
        return -1;
    return kNozzleAt[byte][bit];
}

void PermuteNozzles(std::span<const uint8_t, kNozzles> nozzles, std::span<uint8_t, kRecordBytes> record)
{
    // Clears the record first, because nozzles are only ORed in and the unused bits must read 0.
    for (auto& b : record)
        b = 0;
    for (int n = 0; n < kNozzles; ++n)
        if (nozzles[n])
            record[kNozzleBits[n].byte] |= kNozzleBits[n].mask;
}

void UnpermuteRecord(std::span<const uint8_t, kRecordBytes> record, std::span<uint8_t, kNozzles> nozzles)
{
    for (int n = 0; n < kNozzles; ++n)
        nozzles[n] = (record[kNozzleBits[n].byte] & kNozzleBits[n].mask) ? 1 : 0;
}

} // namespace brontel
