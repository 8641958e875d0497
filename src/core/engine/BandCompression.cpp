#include "engine/BandCompression.h"

#include "engine/BandLayout.h"

#include <cstring>

namespace brontel {

namespace {

constexpr int kWordsPerRow = kBandBufferRowBytes / 2;

class StreamWriter {
public:
    explicit StreamWriter(uint8_t* out) : m_out(out) {}

    void Zeros(uint64_t count)
    {
        m_zeros += count;
        while (m_zeros >= kMaxZeroRun) {
            Emit(0);
            Emit(kMaxZeroRun);
            m_zeros -= kMaxZeroRun;
        }
    }

    void Word(uint16_t w)
    {
        Flush();
        Emit(w);
    }

    size_t Finish()
    {
        Flush();
        return m_length;
    }

private:
    void Flush()
    {
        if (m_zeros > 0) {
            Emit(0);
            Emit(static_cast<uint16_t>(m_zeros));
            m_zeros = 0;
        }
    }

    void Emit(uint16_t w)
    {
        m_out[m_length] = static_cast<uint8_t>(w & 0xFF);
        m_out[m_length + 1] = static_cast<uint8_t>(w >> 8);
        m_length += 2;
    }

    uint8_t* m_out;
    size_t m_length = 0;
    uint64_t m_zeros = 0;
};

void CompressRow(const uint8_t* row, StreamWriter& writer)
{
    // Ink is sparse: most 8-byte groups of a written row are zero.
    for (int g = 0; g < kBandBufferRowBytes; g += 8) {
        const int n = kBandBufferRowBytes - g < 8 ? kBandBufferRowBytes - g : 8;
        uint64_t chunk = 0;
        std::memcpy(&chunk, row + g, static_cast<size_t>(n));
        if (chunk == 0) {
            writer.Zeros(static_cast<uint64_t>(n / 2));
            continue;
        }
        for (int b = g; b < g + n; b += 2) {
            const uint16_t w = static_cast<uint16_t>(row[b] | (row[b + 1] << 8));
            if (w == 0)
                writer.Zeros(1);
            else
                writer.Word(w);
        }
    }
}

} // namespace

size_t CompressBandRows(const uint8_t* rows, int rowCount, const uint8_t* rowFlags, uint8_t* out)
{
    StreamWriter writer(out);
    int i = 0;
    while (i < rowCount) {
        if (rowFlags == nullptr || rowFlags[i]) {
            CompressRow(rows + size_t(i) * kBandBufferRowBytes, writer);
            ++i;
            continue;
        }
        int j = i + 1;
        while (j + 8 <= rowCount) {
            uint64_t flags8 = 0;
            std::memcpy(&flags8, rowFlags + j, 8);
            if (flags8 != 0)
                break;
            j += 8;
        }
        while (j < rowCount && !rowFlags[j])
            ++j;
        writer.Zeros(uint64_t(j - i) * kWordsPerRow);
        i = j;
    }
    return writer.Finish();
}

size_t CompressedBound(int rowCount)
{
    const size_t words = rowCount > 0 ? size_t(rowCount) * kWordsPerRow : 0;
    return 2 * (words + words / 2 + 1);
}

size_t PaddedLength(size_t length)
{
    const size_t tcp = (length + 599) / 600 * 600;
    const size_t usb = (length + 63) / 64 * 64;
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
