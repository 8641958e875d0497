#pragma once
// The pair of stroke fonts that labels are drawn with: "fon_hz.bin", a
// two-byte font for GB2312 characters, and "fon_en.bin", a single-byte font
// for printable ASCII. Both files are held in memory whole (they are small),
// so drawing a glyph never touches the disk.
#include "import/font/CCharactor.h"

#include <cstdint>
#include <span>
#include <vector>

namespace brontel {

class CStrokeFont {
public:
    // Parses both files. False, leaving the font empty, when a file is shorter
    // than its header and index or a record points outside the file: drawing
    // from such a font would read garbage.
    bool Parse(std::vector<uint8_t> hzFile, std::vector<uint8_t> enFile);
    void Clear();
    bool IsLoaded() const { return m_bLoaded; }

    // Binary searches on the sorted codes; nullptr when absent.
    const CCharactor* FindHz(uint16_t code) const;
    const CCharactor* FindEn(uint16_t code) const;
    std::span<const uint8_t> HzGlyph(const CCharactor& c) const;
    std::span<const uint8_t> EnGlyph(const CCharactor& c) const;
    // Advance width of the first single-byte record (the space); 0 when the index is empty.
    uint16_t EnDefaultWidth() const { return m_enIndex.empty() ? 0 : m_enIndex.front().m_wWidth; }

    uint16_t HzAdvance() const { return m_wHzAdvance; }
    uint16_t HzHeight() const { return m_wHzHeight; }
    uint16_t EnHeight1() const { return m_wEnHeight1; }
    uint16_t EnHeight2() const { return m_wEnHeight2; }

    // Local units shared by both fonts: single-byte glyphs are scaled by the
    // two-byte height, two-byte glyphs by the sum of the single-byte height
    // words, so that both reach the full height F.
    int EnScale() const { return m_wHzHeight; }
    int HzScale() const { return m_wEnHeight1 + m_wEnHeight2; }
    int64_t FullHeight() const { return static_cast<int64_t>(HzScale()) * m_wHzHeight; }

private:
    std::vector<uint8_t> m_hzBytes;
    std::vector<uint8_t> m_enBytes;
    std::vector<CCharactor> m_hzIndex;
    std::vector<CCharactor> m_enIndex;
    uint16_t m_wHzAdvance = 0;
    uint16_t m_wHzHeight = 0;
    uint16_t m_wEnHeight1 = 0;
    uint16_t m_wEnHeight2 = 0;
    bool m_bLoaded = false;
};

} // namespace brontel
