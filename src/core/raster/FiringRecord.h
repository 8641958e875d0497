#pragma once
// The order in which a head's 150 nozzles travel in its 22-byte firing
// record: byte j, bit k carries nozzle r + 22k (r = 3j mod 22) for r <= 19 and
// nozzle r + 22(k - 1) for r = 20, 21; bits beyond nozzle 149 and every bit 7
// are always 0. The same order serves both heads.
#include "raster/BandLayout.h"

#include <array>
#include <cstdint>
#include <span>

namespace brontel {

struct NozzleBit {
    uint8_t byte = 0;  // 0 ... 21
    uint8_t mask = 0;  // one bit
};

// Where each nozzle 0 ... 149 lies in the record.
const std::array<NozzleBit, kNozzles>& NozzleBits();

// The nozzle a record bit carries, or -1 for a bit that is always 0.
int NozzleAt(int byte, int bit);

// nozzles[n] is 0 or 1; the record is overwritten.
void PermuteNozzles(std::span<const uint8_t, kNozzles> nozzles, std::span<uint8_t, kRecordBytes> record);
void UnpermuteRecord(std::span<const uint8_t, kRecordBytes> record, std::span<uint8_t, kNozzles> nozzles);

} // namespace brontel
