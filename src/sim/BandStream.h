#pragma once
// Where a band's run-length stream ends. The program sends whole 600-byte
// chunks, so the last chunk carries padding after the stream; the plotter
// knows the end because it knows how many words the band has: (rows + 30)
// rows of 22 little-endian 16-bit words. A zero word is followed by the
// number of zero words it stands for; any other word stands for itself.
#include <cstddef>
#include <cstdint>
#include <span>

namespace brontel::sim {

class BandStream {
public:
    void Reset(int64_t wordsInBand);

    // Consumes bytes up to the end of the stream; returns how many were part
    // of it (the rest of `bytes` is padding once Complete()).
    size_t Feed(std::span<const uint8_t> bytes);

    bool Started() const { return m_bytesSeen > 0; }
    bool Complete() const { return m_words >= m_wordsInBand && !m_awaitCount && !m_halfWord; }
    // More words than the band holds: the stream does not match the start-job geometry.
    bool Overrun() const { return m_words > m_wordsInBand; }

private:
    int64_t m_wordsInBand = 0;
    int64_t m_words = 0;
    int64_t m_bytesSeen = 0;
    bool m_awaitCount = false;  // a zero word came; its count is next
    bool m_halfWord = false;
    uint8_t m_low = 0;
};

} // namespace brontel::sim
