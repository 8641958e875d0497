#include "raster/CNozzleMap.h"

#include "raster/FiringRecord.h"
#include "raster/RowSet.h"

#include <bit>
#include <cstring>

namespace brontel {

CNozzleMap::CNozzleMap(const RasterParams& rp)
{
    const auto& bits = NozzleBits();
    auto place = [&](int column, int nozzle, int recordOffset, int delay) {
        const NozzleBit nb = bits[nozzle];
        const int byte = recordOffset + nb.byte;
        m_byColumn[column] = {static_cast<int16_t>(delay), static_cast<uint8_t>(byte), nb.mask};
        m_byByte[byte][std::countr_zero(nb.mask)] = {static_cast<int16_t>(column), static_cast<int16_t>(delay)};
        if (column + 1 > m_printed)
            m_printed = column + 1;
    };
    switch (rp.headSelect) {
    case 0:
        for (int n = 0; n < kNozzles; ++n)
            place(n, n, 0, rp.h2);
        // Head 2's first ov nozzles sit over head 1's last columns and stay off.
        for (int m = rp.ov; m < kNozzles; ++m)
            place(kNozzles + m - rp.ov, m, kRecordBytes, 0);
        break;
    case 1:
        for (int n = 0; n < kNozzles; ++n)
            place(n, n, 0, 0);
        break;
    case 2:
        for (int n = 0; n < kNozzles; ++n)
            place(n, n, kRecordBytes, rp.h2);
        break;
    default:
        break;
    }
}

void CNozzleMap::Assemble(const uint8_t* bitmap, const uint64_t* inkRows, int rows, uint8_t* bandBuffer,
                          uint64_t* writtenRows) const
{
    if (m_printed == 0)
        return;
    auto assembleRow = [&](int64_t i) {
        const uint8_t* line = bitmap + size_t(i) * kBandRowBytes;
        for (int g = 0; g < kBandRowBytes / 8; ++g) {
            uint64_t word = 0;
            std::memcpy(&word, line + 8 * g, 8);
            if (word == 0)
                continue;
            word = __builtin_bswap64(word);  // most significant bit = leftmost column
            while (word != 0) {
                const int lead = std::countl_zero(word);
                word &= ~(uint64_t{1} << (63 - lead));
                const Slot& s = m_byColumn[64 * g + lead];
                if (s.mask == 0)
                    continue;
                const size_t row = size_t(kLeadInRows) + size_t(i) + size_t(s.delay);
                bandBuffer[row * kBandBufferRowBytes + s.byte] |= s.mask;
                if (writtenRows != nullptr)
                    RowSetAdd(writtenRows, int64_t(row));
            }
        }
    };
    if (inkRows != nullptr) {
        RowSetForEach(inkRows, rows, assembleRow);
    } else {
        for (int i = 0; i < rows; ++i)
            assembleRow(i);
    }
}

} // namespace brontel
