/*
 * Turns band-buffer rows into the zero-run stream and back. Stream keeps a pending count of zero
 * words across words, chunks and rows, so one run may span many rows. That run is written only
 * before the next non-zero word, in full 65000-word pieces as it grows, or once at the end.
 */
#include "raster/BandCompression.h"

#include "raster/BandLayout.h"
#include "raster/RowSet.h"

#include <bit>
#include <cstring>

// The rows are copied into 64-bit chunks, whose low 16 bits must then be the row's first word.
static_assert(std::endian::native == std::endian::little, "band-buffer words are read as they lie in memory");

namespace brontel {

namespace {

constexpr int kWordsPerRow = kBandBufferRowBytes / 2;

// The stream being written; kept in locals by the compiler since nothing
// aliases it but the output bytes.
struct Stream {
    uint8_t* out;
    size_t length = 0;
    uint64_t zeros = 0;

    void Emit(uint16_t w)
    {
        out[length] = static_cast<uint8_t>(w & 0xFF);
        out[length + 1] = static_cast<uint8_t>(w >> 8);
        length += 2;
    }

    void Zeros(uint64_t count)
    {
        zeros += count;
        while (zeros >= kMaxZeroRun) {
            Emit(0);
            Emit(kMaxZeroRun);
            zeros -= kMaxZeroRun;
        }
    }

    void Word(uint16_t w)
    {
        if (zeros > 0) {
            Emit(0);
            Emit(static_cast<uint16_t>(zeros));
            zeros = 0;
        }
        Emit(w);
    }
};

// One band-buffer row. Ink is sparse: a written row is mostly zero words,
// skipped eight bytes at a time and word by word with a bit scan.
inline void CompressRow(const uint8_t* row, Stream& s)
{
    uint64_t chunks[6] = {};
    // The 44 bytes fill five chunks of four words and one of two; the last chunk's upper half
    // stays zero.
    std::memcpy(chunks, row, kBandBufferRowBytes);
    uint64_t pending = 0;
    for (int g = 0; g < 6; ++g) {
        const int words = g < 5 ? 4 : 2;
        uint64_t x = chunks[g];
        int used = 0;
        while (x != 0) {
            // Counts the zero words before the lowest non-zero word: for a chunk holding words 0,
            // 0, 5, 7 (lowest first) skip is 2 and 5 is sent, then skip is 0 and 7 is sent,
            // leaving used at 4.
            const int skip = std::countr_zero(x) / 16;
            pending += uint64_t(skip);
            x >>= 16 * skip;
            s.Zeros(pending);
            pending = 0;
            s.Word(static_cast<uint16_t>(x));
            x = skip == 3 ? 0 : x >> 16;
            used += skip + 1;
        }
        // Zeros after the chunk's last non-zero word join the next chunk's leading zeros.
        pending += uint64_t(words - used);
    }
    s.Zeros(pending);
}

} // namespace

size_t CompressBandRows(const uint8_t* rows, int rowCount, const uint64_t* writtenRows, uint8_t* out)
{
    Stream s{out};
    if (writtenRows == nullptr) {
        for (int i = 0; i < rowCount; ++i)
            CompressRow(rows + size_t(i) * kBandBufferRowBytes, s);
    } else {
        int64_t next = 0;
        RowSetForEach(writtenRows, rowCount, [&](int64_t row) {
            // Unwritten rows add 22 zero words each without being read: with rowCount 5 and only
            // row 2 written, 44 zero words precede it and 44 follow.
            s.Zeros(uint64_t(row - next) * kWordsPerRow);
            CompressRow(rows + size_t(row) * kBandBufferRowBytes, s);
            next = row + 1;
        });
        s.Zeros(uint64_t(rowCount - next) * kWordsPerRow);
    }
    if (s.zeros > 0) {
        s.Emit(0);
        s.Emit(static_cast<uint16_t>(s.zeros));
    }
    return s.length;
}

size_t CompressedBound(int rowCount)
{
    const size_t words = rowCount > 0 ? size_t(rowCount) * kWordsPerRow : 0;
    // One row of 22 words gives 22 + 11 + 1 = 34 words, 68 bytes.
    return 2 * (words + words / 2 + 1);
}

size_t PaddedLength(size_t length)
{
    const size_t tcp = (length + 599) / 600 * 600;
    const size_t usb = (length + 63) / 64 * 64;
    // 100 bytes pad to 600 (TCP) rather than 128 (USB); 0 stays 0.
    return tcp > usb ? tcp : usb;
}

DecompressResult DecompressBand(std::span<const uint8_t> stream, std::span<uint8_t> out)
{
    DecompressResult result;
    if (out.size() % 2 != 0) {
        result.error = "output size is not a whole number of words";
        return result;
    }
    const size_t words = out.size() / 2;
    size_t produced = 0;
    size_t pos = 0;
    while (produced < words) {
        if (pos + 2 > stream.size()) {
            result.error = "stream ends after " + std::to_string(produced) + " of " + std::to_string(words) + " words";
            return result;
        }
        const uint16_t w = static_cast<uint16_t>(stream[pos] | (stream[pos + 1] << 8));
        pos += 2;
        if (w != 0) {
            out[2 * produced] = stream[pos - 2];
            out[2 * produced + 1] = stream[pos - 1];
            ++produced;
            continue;
        }
        if (pos + 2 > stream.size()) {
            result.error = "zero run without its count";
            return result;
        }
        const uint16_t count = static_cast<uint16_t>(stream[pos] | (stream[pos + 1] << 8));
        pos += 2;
        // The count is compared with the words still missing, so a run can fill the band exactly
        // but never write past out.
        if (count > words - produced) {
            result.error = "zero run of " + std::to_string(count) + " words runs past the band";
            return result;
        }
        std::memset(out.data() + 2 * produced, 0, size_t(count) * 2);
        produced += count;
    }
    result.ok = true;
    result.consumed = pos;
    return result;
}

} // namespace brontel
