// The stroke fonts that ship with the program, read with the program's own
// loader: headers, the set and order of codes, and every glyph's codes.
#include "import/font/CStrokeFont.h"
#include "import/font/FontFiles.h"
#include "import/font/GlyphPlacement.h"
#include "import/font/StrokeText.h"
#include "platform/FileUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace brontel {
namespace {

uint32_t U32(std::span<const uint8_t> b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t U16(std::span<const uint8_t> b, size_t at)
{
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Every defined code of the GB2312 symbol rows 0xA1..0xA3 and hanzi rows 0xB0..0xF7.
std::vector<uint16_t> Gb2312Codes()
{
    std::vector<uint16_t> codes;
    const auto add = [&](int row, int from, int to) {
        for (int c = from; c <= to; ++c)
            codes.push_back(static_cast<uint16_t>(row * 256 + c));
    };
    add(0xA1, 0xA1, 0xFE);
    add(0xA2, 0xB1, 0xE2);
    add(0xA2, 0xE5, 0xEE);
    add(0xA2, 0xF1, 0xFC);
    add(0xA3, 0xA1, 0xFE);
    for (int row = 0xB0; row <= 0xF7; ++row)
        add(row, 0xA1, row == 0xD7 ? 0xF9 : 0xFE);
    return codes;
}

// Steps through a glyph's codes and tells whether each one, operands
// included, lies within the data, and no code outside the shipped set occurs.
bool CodesCompleteWithinData(std::span<const uint8_t> d)
{
    size_t i = 0;
    while (i < d.size()) {
        switch (d[i]) {
        case 3: case 4:
            i += 2;
            break;
        case 8:
            i += 3;
            break;
        case 9:
            ++i;
            for (;;) {
                if (i + 2 > d.size())
                    return false;
                const bool end = d[i] == 0 && d[i + 1] == 0;
                i += 2;
                if (end)
                    break;
            }
            break;
        case 5: case 6: case 7: case 10: case 11: case 12: case 13:
            return false;
        default:
            ++i;
        }
        if (i > d.size())
            return false;
    }
    return true;
}

// Records every point the glyph moves or draws to, in local font units.
class LocalSink final : public IStrokeSink {
public:
    void StrokeMoveTo(CPoint p) override { m_last = p; }
    void StrokeLineTo(CPoint p) override
    {
        m_drawn.push_back(m_last);
        m_drawn.push_back(p);
        m_last = p;
    }
    std::vector<CPoint> m_drawn;
    CPoint m_last;
};

struct GlyphBox {
    int x0, y0, x1, y1;  // font units, inclusive
};

// Runs one glyph through the program's interpreter with a placement that maps
// local units one to one onto plotter units (height F/400 cm, reference (0, F)).
void CheckGlyph(const std::string& name, std::span<const uint8_t> data, int scale, int64_t full,
                const GlyphBox& box, CPoint end)
{
    ASSERT_GE(data.size(), 2U) << name;
    EXPECT_EQ(data.front(), 0) << name << ": the glyph's name is not empty";
    EXPECT_EQ(data.back(), 0) << name << ": the data does not end in 0";
    EXPECT_TRUE(CodesCompleteWithinData(data)) << name << ": codes run past the data";

    const GlyphPlacement place({0, static_cast<int32_t>(full)}, static_cast<double>(full) / 400.0, 0.0, full);
    LocalSink sink;
    DrawGlyph(data, scale, 0, place, sink);
    for (const CPoint& p : sink.m_drawn) {
        ASSERT_TRUE(p.x >= box.x0 * scale && p.x <= box.x1 * scale && p.y >= box.y0 * scale && p.y <= box.y1 * scale)
            << name << ": stroke point (" << p.x << ", " << p.y << ") outside the cell";
    }
    EXPECT_EQ(sink.m_last, (CPoint{end.x * scale, end.y * scale})) << name << ": the pen does not end where it should";
}

class ShippedFonts : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_font.Parse({EmbeddedFontHz().begin(), EmbeddedFontHz().end()},
                                 {EmbeddedFontEn().begin(), EmbeddedFontEn().end()}));
    }
    CStrokeFont m_font;
};

TEST_F(ShippedFonts, EmbeddedCopiesAreTheFilesInTheSourceTree)
{
    std::vector<uint8_t> hz, en;
    ASSERT_TRUE(ReadWholeFile(std::string(BRONTEL_RES_FONTS) + "/fon_hz.bin", hz));
    ASSERT_TRUE(ReadWholeFile(std::string(BRONTEL_RES_FONTS) + "/fon_en.bin", en));
    EXPECT_TRUE(std::equal(hz.begin(), hz.end(), EmbeddedFontHz().begin(), EmbeddedFontHz().end()));
    EXPECT_TRUE(std::equal(en.begin(), en.end(), EmbeddedFontEn().begin(), EmbeddedFontEn().end()));
}

TEST_F(ShippedFonts, HeadersHoldTheFixedValues)
{
    EXPECT_EQ(m_font.HzAdvance(), 16);
    EXPECT_EQ(m_font.HzHeight(), 16);
    EXPECT_EQ(U32(EmbeddedFontHz(), 4), 7023U);
    EXPECT_EQ(m_font.EnHeight1(), 4);
    EXPECT_EQ(m_font.EnHeight2(), 22);
    EXPECT_EQ(U16(EmbeddedFontEn(), 4), 7);
    EXPECT_EQ(U32(EmbeddedFontEn(), 6), 95U);
    EXPECT_EQ(m_font.FullHeight(), 416);
}

TEST_F(ShippedFonts, TwoByteIndexHoldsTheGb2312CodesInOrder)
{
    const std::vector<uint16_t> expected = Gb2312Codes();
    ASSERT_EQ(expected.size(), 7023U);
    const auto raw = EmbeddedFontHz();
    for (size_t k = 0; k < expected.size(); ++k)
        ASSERT_EQ(U16(raw, 8 + 8 * k), expected[k]) << "record " << k;
    for (uint16_t code : expected)
        ASSERT_NE(m_font.FindHz(code), nullptr) << std::hex << code;
    EXPECT_EQ(m_font.FindHz(0xA1A1)->m_wLength, 0) << "the full-width space has no strokes";
    EXPECT_EQ(m_font.FindHz(0xD7FA), nullptr);
}

TEST_F(ShippedFonts, SingleByteIndexHoldsPrintableAsciiInOrder)
{
    const auto raw = EmbeddedFontEn();
    for (uint16_t k = 0; k < 95; ++k)
        ASSERT_EQ(U16(raw, 10 + 10 * k), 32 + k);
    for (uint16_t code = 32; code <= 126; ++code)
        ASSERT_NE(m_font.FindEn(code), nullptr) << code;
    EXPECT_EQ(m_font.FindEn(31), nullptr);
    EXPECT_EQ(m_font.FindEn(127), nullptr);
}

TEST_F(ShippedFonts, EveryTwoByteGlyphParsesAndStaysInItsCell)
{
    int hanziDrawn = 0;
    for (uint16_t code : Gb2312Codes()) {
        const CCharactor* c = m_font.FindHz(code);
        ASSERT_NE(c, nullptr);
        if (c->m_wLength == 0)
            continue;
        char name[16];
        std::snprintf(name, sizeof name, "hz %04X", code);
        CheckGlyph(name, m_font.HzGlyph(*c), m_font.HzScale(), m_font.FullHeight(), {-1, -1, 17, 17}, {17, 0});
        hanziDrawn += code >= 0xB0A1;
    }
    EXPECT_GE(hanziDrawn, 6763 * 99 / 100);
}

TEST_F(ShippedFonts, EverySingleByteGlyphParsesAndStaysInItsCell)
{
    for (uint16_t code = 32; code <= 126; ++code) {
        const CCharactor* c = m_font.FindEn(code);
        ASSERT_NE(c, nullptr);
        ASSERT_GT(c->m_wLength, 0) << code;
        const int w = c->m_wWidth;
        ASSERT_GT(w, 0) << code;
        // Descenders and the tallest brackets reach up to 3 units beyond the 26-unit cell.
        CheckGlyph("en " + std::to_string(code), m_font.EnGlyph(*c), m_font.EnScale(), m_font.FullHeight(),
                   {-2, -4, w + 2, 30}, {w - 1, 0});
    }
}

TEST_F(ShippedFonts, EveryPrintableCharacterButTheSpaceDraws)
{
    for (uint16_t code = 33; code <= 126; ++code) {
        const GlyphPlacement place({0, 416}, 1.04, 0.0, 416);
        LocalSink sink;
        DrawGlyph(m_font.EnGlyph(*m_font.FindEn(code)), m_font.EnScale(), 0, place, sink);
        EXPECT_FALSE(sink.m_drawn.empty()) << static_cast<char>(code);
    }
}

} // namespace
} // namespace brontel
