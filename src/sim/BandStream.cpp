#include "BandStream.h"

namespace brontel::sim {

void BandStream::Reset(int64_t wordsInBand)
{
    *this = BandStream();
    m_wordsInBand = wordsInBand;
}

size_t BandStream::Feed(std::span<const uint8_t> bytes)
{
    size_t used = 0;
    while (used < bytes.size() && !Complete()) {
        const uint8_t b = bytes[used++];
        ++m_bytesSeen;
        if (!m_halfWord) {
            m_low = b;
            m_halfWord = true;
            continue;
        }
        m_halfWord = false;
        const uint16_t word = static_cast<uint16_t>(m_low | b << 8);
        if (m_awaitCount) {
            m_words += word;
            m_awaitCount = false;
        } else if (word == 0) {
            m_awaitCount = true;
        } else {
            ++m_words;
        }
    }
    return used;
}

} // namespace brontel::sim
