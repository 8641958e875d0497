#include "raster/CBandDecoder.h"

#include "raster/RowSet.h"

#include <bit>
#include <cstring>

namespace brontel {

namespace {

constexpr int kWordsPerRow = kBandBufferRowBytes / 2;

} // namespace

CBandDecoder::CBandDecoder()
    : m_bitmap(new uint8_t[kBandBitmapBytes]())
    , m_inkRows(new uint64_t[RowSetWords(kMaxBandRows)]())
{
}

bool CBandDecoder::Begin(int nBandRows, const RasterParams& rp, BandDecodeResult& result)
{
    RowSetTake(m_inkRows.get(), kMaxBandRows,
               [&](int64_t i) { std::memset(m_bitmap.get() + size_t(i) * kBandRowBytes, 0, kBandRowBytes); });
    m_rows = 0;
    if (nBandRows < 0 || nBandRows > kMaxBandRows - kLeadInRows) {
        result.error = "band of " + std::to_string(nBandRows) + " rows does not fit the band buffer";
        return false;
    }
    m_rows = nBandRows;
    m_map = CNozzleMap(rp);
    return true;
}

void CBandDecoder::PlaceByte(int64_t row, int byte, uint8_t value, BandDecodeResult& result)
{
    while (value != 0) {
        const int bit = std::countr_zero(value);
        value = static_cast<uint8_t>(value & (value - 1));
        const CNozzleMap::Target& t = m_map.TargetOf(byte, bit);
        const int64_t i = row - kLeadInRows - t.delay;
        if (t.column < 0 || i < 0 || i >= m_rows) {
            ++result.strayBits;
            continue;
        }
        m_bitmap[size_t(i) * kBandRowBytes + size_t(t.column >> 3)] |= static_cast<uint8_t>(0x80u >> (t.column & 7));
        RowSetAdd(m_inkRows.get(), i);
    }
}

BandDecodeResult CBandDecoder::Decode(std::span<const uint8_t> stream, int nBandRows, const RasterParams& rp)
{
    BandDecodeResult result;
    if (!Begin(nBandRows, rp, result))
        return result;
    const int64_t words = int64_t{nBandRows + kLeadInRows} * kWordsPerRow;
    int64_t at = 0;  // word index in the band buffer
    size_t pos = 0;
    while (at < words) {
        if (pos + 2 > stream.size()) {
            result.error = "stream ends after " + std::to_string(at) + " of " + std::to_string(words) + " words";
            return result;
        }
        const uint8_t lo = stream[pos], hi = stream[pos + 1];
        pos += 2;
        if ((lo | hi) != 0) {
            const int64_t row = at / kWordsPerRow;
            const int byte = static_cast<int>(at % kWordsPerRow) * 2;
            PlaceByte(row, byte, lo, result);
            PlaceByte(row, byte + 1, hi, result);
            ++at;
            continue;
        }
        if (pos + 2 > stream.size()) {
            result.error = "zero run without its count";
            return result;
        }
        const int64_t count = stream[pos] | (stream[pos + 1] << 8);
        pos += 2;
        if (count > words - at) {
            result.error = "zero run of " + std::to_string(count) + " words runs past the band";
            return result;
        }
        at += count;
    }
    result.ok = true;
    result.consumed = pos;
    return result;
}

BandDecodeResult CBandDecoder::DecodeRows(const uint8_t* rows, int rowCount, int nBandRows, const RasterParams& rp)
{
    BandDecodeResult result;
    if (!Begin(nBandRows, rp, result))
        return result;
    for (int64_t row = 0; row < rowCount; ++row) {
        const uint8_t* r = rows + size_t(row) * kBandBufferRowBytes;
        for (int b = 0; b < kBandBufferRowBytes; ++b)
            if (r[b] != 0)
                PlaceByte(row, b, r[b], result);
    }
    result.ok = true;
    return result;
}

} // namespace brontel
