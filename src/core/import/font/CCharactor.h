#pragma once
#include <cstdint>

namespace brontel {

// One index record of a stroke font file. The advance width is used by the
// single-byte font only; the two-byte font has one advance for every glyph.
class CCharactor {
public:
    CCharactor() = default;
    CCharactor(uint16_t code, uint16_t length, uint16_t width, uint32_t offset)
        : m_wCode(code), m_wLength(length), m_wWidth(width), m_dwOffset(offset) {}
    CCharactor(const CCharactor&) = default;
    CCharactor& operator=(const CCharactor&) = default;
    virtual ~CCharactor() = default;

    uint16_t m_wCode = 0;
    uint16_t m_wLength = 0;   // bytes of glyph data
    uint16_t m_wWidth = 0;    // advance in font units
    uint32_t m_dwOffset = 0;  // glyph data offset from the start of the file
};

} // namespace brontel
