#pragma once
// Which bitmap column each record bit of the band buffer fires, and how many
// rows that record is delayed by, for one job's head selection, overlap and
// head offset. Assemble goes from bitmap rows to band-buffer rows; the
// decoder walks the same map backwards.
//
// Bitmap row i becomes band-buffer row 30 + i for the undelayed record and
// 30 + i + h2 for the delayed one:
//   both heads (0):  A = head 1 (columns 0 ... 149), delayed;
//                    B = head 2 (columns 150 ... 299 - ov as nozzles ov ... 149);
//   head 1 only (1): A = columns 0 ... 149; B stays zero (its rows are delayed);
//   head 2 only (2): A stays zero; B = columns 0 ... 149, delayed.
// Any other selection builds blank bands.
#include "raster/BandLayout.h"

#include <array>
#include <cstdint>

namespace brontel {

class CNozzleMap {
public:
    explicit CNozzleMap(const RasterParams& rp);

    // Writes the records of bitmap rows 0 ... rows - 1 into the band buffer,
    // which must be zero in every row this touches. inkRows (a RowSet; null:
    // every row) names the bitmap rows that may hold ink; writtenRows (a
    // RowSet, may be null) receives every band-buffer row written.
    void Assemble(const uint8_t* bitmap, const uint64_t* inkRows, int rows, uint8_t* bandBuffer,
                  uint64_t* writtenRows) const;

    struct Target {
        int16_t column = -1;  // -1: this bit never fires
        int16_t delay = 0;    // rows beyond 30 + i
    };
    // What bit `bit` of byte `byte` (0 ... 43) of a band-buffer row fires.
    const Target& TargetOf(int byte, int bit) const { return m_byByte[byte][bit]; }

    // Columns 0 ... PrintedColumns() - 1 of a band reach the paper.
    int PrintedColumns() const { return m_printed; }

private:
    struct Slot {
        int16_t delay = 0;
        uint8_t byte = 0;  // 0 ... 43
        uint8_t mask = 0;  // 0: the column is not printed
    };
    std::array<Slot, kBandColumns> m_byColumn{};
    std::array<std::array<Target, 8>, kBandBufferRowBytes> m_byByte{};
    int m_printed = 0;
};

} // namespace brontel
