#include "import/font/CStrokeFont.h"

#include <algorithm>

namespace brontel {

namespace {

uint16_t U16(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8)
        | (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

bool InsideFile(const CCharactor& c, size_t fileSize)
{
    return static_cast<uint64_t>(c.m_dwOffset) + c.m_wLength <= fileSize;
}

// Both index layouts: a count at countAt, then `count` records of
// recordSize bytes starting right after it.
template <class MakeRecord>
bool ParseIndex(const std::vector<uint8_t>& file, size_t countAt, size_t recordSize,
                std::vector<CCharactor>& index, MakeRecord make)
{
    if (file.size() < countAt + 4)
        return false;
    const uint64_t count = U32(file, countAt);
    const size_t first = countAt + 4;
    if (first + count * recordSize > file.size())
        return false;
    index.clear();
    index.reserve(static_cast<size_t>(count));
    for (size_t i = 0; i < count; ++i) {
        index.push_back(make(first + i * recordSize));
        if (!InsideFile(index.back(), file.size()))
            return false;
    }
    return true;
}

const CCharactor* Find(const std::vector<CCharactor>& index, uint16_t code)
{
    auto it = std::lower_bound(index.begin(), index.end(), code,
                               [](const CCharactor& c, uint16_t v) { return c.m_wCode < v; });
    return it != index.end() && it->m_wCode == code ? &*it : nullptr;
}

} // namespace

bool CStrokeFont::Parse(std::vector<uint8_t> hzFile, std::vector<uint8_t> enFile)
{
    Clear();
    const bool hzOk = ParseIndex(hzFile, 4, 8, m_hzIndex, [&](size_t at) {
        return CCharactor(U16(hzFile, at), U16(hzFile, at + 2), 0, U32(hzFile, at + 4));
    });
    const bool enOk = hzOk && ParseIndex(enFile, 6, 10, m_enIndex, [&](size_t at) {
        return CCharactor(U16(enFile, at), U16(enFile, at + 2), U16(enFile, at + 4), U32(enFile, at + 6));
    });
    if (!enOk) {
        Clear();
        return false;
    }
    m_wHzAdvance = U16(hzFile, 0);
    m_wHzHeight = U16(hzFile, 2);
    m_wEnHeight1 = U16(enFile, 0);
    m_wEnHeight2 = U16(enFile, 2);
    m_hzBytes = std::move(hzFile);
    m_enBytes = std::move(enFile);
    m_bLoaded = true;
    return true;
}

void CStrokeFont::Clear()
{
    m_hzBytes.clear();
    m_enBytes.clear();
    m_hzIndex.clear();
    m_enIndex.clear();
    m_wHzAdvance = m_wHzHeight = m_wEnHeight1 = m_wEnHeight2 = 0;
    m_bLoaded = false;
}

const CCharactor* CStrokeFont::FindHz(uint16_t code) const
{
    return Find(m_hzIndex, code);
}

const CCharactor* CStrokeFont::FindEn(uint16_t code) const
{
    return Find(m_enIndex, code);
}

std::span<const uint8_t> CStrokeFont::HzGlyph(const CCharactor& c) const
{
    return {m_hzBytes.data() + c.m_dwOffset, c.m_wLength};
}

std::span<const uint8_t> CStrokeFont::EnGlyph(const CCharactor& c) const
{
    return {m_enBytes.data() + c.m_dwOffset, c.m_wLength};
}

} // namespace brontel
