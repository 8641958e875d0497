#include "import/font/StrokeText.h"

#include "FixtureFont.h"
#include "PointPrinter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace brontel;
using namespace brontel::test;

namespace {

// Records strokes as "M x,y" and "L x,y", space separated.
class Recorder final : public IStrokeSink {
public:
    void StrokeMoveTo(CPoint p) override { Add('M', p); }
    void StrokeLineTo(CPoint p) override { Add('L', p); }
    std::string Text() const { return m_out.str(); }
    std::vector<std::pair<char, CPoint>> m_strokes;

private:
    void Add(char c, CPoint p)
    {
        m_strokes.push_back({c, p});
        if (!m_out.str().empty())
            m_out << ' ';
        m_out << c << ' ' << p.x << ',' << p.y;
    }
    std::ostringstream m_out;
};

// With H = F = 416 plotter units one local unit is one plotter unit, and
// the reference point (0, 416) puts the local origin at (0, 0).
const GlyphPlacement kUnit({0, 416}, 416.0 / 400.0, 0.0, 416);

CStrokeFont FixtureFont()
{
    CStrokeFont f;
    EXPECT_TRUE(f.Parse(FixtureHzFont(), FixtureEnFont()));
    return f;
}

std::vector<uint8_t> Bytes(std::string_view s)
{
    return {s.begin(), s.end()};
}

} // namespace

struct GlyphCase {
    const char* name;
    std::vector<uint8_t> data;
    int scale;
    const char* strokes;
};

class GlyphCodes : public testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphCodes, DrawAsExpected)
{
    Recorder r;
    DrawGlyph(GetParam().data, GetParam().scale, 0, kUnit, r);
    EXPECT_EQ(r.Text(), GetParam().strokes);
}

INSTANTIATE_TEST_SUITE_P(
    Font, GlyphCodes,
    testing::Values(
        GlyphCase{"EmptyDrawsNothing", {}, 1, ""},
        GlyphCase{"Offset", {0, 8, 3, 4, 0}, 1, "M 0,0 L 3,4"},
        GlyphCase{"NegativeOffsetScaled", {8, 1, 0xFE}, 26, "M 0,0 L 26,-52"},
        GlyphCase{"PenUpMoves", {2, 8, 3, 4, 1, 8, 1, 0}, 1, "M 0,0 M 3,4 L 4,4"},
        GlyphCase{"PolylineUpToZeroPair", {9, 1, 1, 2, 2, 0, 0, 8, 1, 0}, 1, "M 0,0 L 1,1 L 3,3 L 4,3"},
        GlyphCase{"VerticalFlagSkipsOffset", {14, 8, 5, 5, 8, 1, 0}, 1, "M 0,0 L 1,0"},
        GlyphCase{"VerticalFlagSkipsPolyline", {14, 9, 1, 1, 0, 0, 8, 1, 0}, 1, "M 0,0 L 1,0"},
        GlyphCase{"VerticalFlagSkipsVector", {14, 0x40, 0x40}, 1, "M 0,0 L 4,0"},
        GlyphCase{"FlagKeptByNoOpAndPenCodes", {14, 0, 2, 1, 0x40, 0x40}, 1, "M 0,0 L 4,0"},
        GlyphCase{"FlagClearedByScaleCodes", {14, 3, 2, 0x40}, 1, "M 0,0 L 4,0"},
        GlyphCase{"VectorLengthScaled", {0x11}, 16, "M 0,0 L 16,8"},
        GlyphCase{"UnsupportedCodeEndsTheGlyph", {0x40, 5, 0x40}, 1, "M 0,0 L 4,0"},
        GlyphCase{"ArcCodeEndsTheGlyph", {0x40, 12, 1, 1, 0x40}, 1, "M 0,0 L 4,0"},
        GlyphCase{"OffsetPastTheEnd", {0x40, 8, 1}, 1, "M 0,0 L 4,0"},
        GlyphCase{"PolylineWithoutEnd", {9, 1, 1, 2}, 1, "M 0,0 L 1,1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The 16 vector directions with L = 2 and e = 1.
class VectorDirection : public testing::TestWithParam<std::pair<int, CPoint>> {};

TEST_P(VectorDirection, MovesByTheTableOffset)
{
    Recorder r;
    const auto [dir, expect] = GetParam();
    DrawGlyph(std::vector<uint8_t>{static_cast<uint8_t>(0x20 | dir)}, 1, 0, kUnit, r);
    ASSERT_EQ(r.m_strokes.size(), 2u);
    EXPECT_EQ(r.m_strokes[1].second, expect) << "direction " << dir;
}

INSTANTIATE_TEST_SUITE_P(
    Font, VectorDirection,
    testing::Values(std::pair{0, CPoint{2, 0}}, std::pair{1, CPoint{2, 1}}, std::pair{2, CPoint{2, 2}},
                    std::pair{3, CPoint{1, 2}}, std::pair{4, CPoint{0, 2}}, std::pair{5, CPoint{-1, 2}},
                    std::pair{6, CPoint{-2, 2}}, std::pair{7, CPoint{-2, 1}}, std::pair{8, CPoint{-2, 0}},
                    std::pair{9, CPoint{-2, -1}}, std::pair{10, CPoint{-2, -2}}, std::pair{11, CPoint{-1, -2}},
                    std::pair{12, CPoint{0, -2}}, std::pair{13, CPoint{1, -2}}, std::pair{14, CPoint{2, -2}},
                    std::pair{15, CPoint{2, -1}}));

TEST(Font, LetterAPlacedOneCharacterHeightBelowTheReference)
{
    // H = 150: h = 416 / 150; local (0, 0) lands at (0, 1000 - 150).
    Recorder r;
    DrawText(FixtureFont(), {0.375, 0.0}, {0, 1000}, Bytes("A"), r);
    ASSERT_FALSE(r.m_strokes.empty());
    EXPECT_EQ(r.m_strokes[0], (std::pair{'M', CPoint{0, 850}}));
    // (80, 320) local: 80 / h = 28.846 -> 29, 320 / h - 150 = -34.6 -> -35.
    EXPECT_EQ(r.m_strokes[1], (std::pair{'L', CPoint{29, 965}}));
}

TEST(Font, DirectionNinetyTurnsTheBaselineUpward)
{
    Recorder r;
    DrawText(FixtureFont(), {0.375, 90.0}, {0, 1000}, Bytes("A"), r);
    ASSERT_EQ(r.m_strokes.size(), 3u);
    // Local (X, 0) maps to (x0 + 150, y0 + X / h): the glyph's last point is local (160, 0).
    EXPECT_EQ(r.m_strokes[0].second, (CPoint{150, 1000}));
    EXPECT_EQ(r.m_strokes[2].second, (CPoint{150, 1000 + 58}));  // 160 * 150 / 416 = 57.69
}

// Where the glyph after a given prefix starts: the prefix's total advance.
struct AdvanceCase {
    const char* name;
    const char* prefix;
    int advance;  // local units = plotter units with kUnit
};

class Advance : public testing::TestWithParam<AdvanceCase> {};

TEST_P(Advance, NextGlyphStartsAfterThePrefix)
{
    Recorder r;
    const std::string text = std::string(GetParam().prefix) + "B";
    DrawText(FixtureFont(), {416.0 / 400.0, 0.0}, {0, 416}, Bytes(text), r);
    ASSERT_GE(r.m_strokes.size(), 2u);
    EXPECT_EQ(r.m_strokes[r.m_strokes.size() - 2], (std::pair{'M', CPoint{GetParam().advance, 0}}));
}

INSTANTIATE_TEST_SUITE_P(
    Font, Advance,
    testing::Values(AdvanceCase{"Nothing", "", 0},
                    AdvanceCase{"DrawnGlyphByItsWidth", "A", 11 * 16},
                    AdvanceCase{"MissingCodeBySpaceWidth", "Z", 10 * 16},
                    AdvanceCase{"ControlByteBySpaceWidth", "\x01", 10 * 16},
                    AdvanceCase{"Byte127BySpaceWidth", "\x7F", 10 * 16},
                    AdvanceCase{"SpaceWithoutStrokes", " ", 10 * 16},
                    AdvanceCase{"TwoByteGlyph", "\xB0\xA1", 416},
                    AdvanceCase{"FullWidthSpace", "\xA1\xA1", 416},
                    AdvanceCase{"MissingTwoByteCode", "\xF7\xFE", 416}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Font, HighByteAtTheEndIsASingleByteCode)
{
    Recorder r;
    DrawText(FixtureFont(), {416.0 / 400.0, 0.0}, {0, 416}, Bytes("A\xB0"), r);
    EXPECT_EQ(r.Text(), "M 0,0 L 80,320 L 160,0");
}

TEST(Font, TwoByteGlyphIsScaledBySumOfHeightWords)
{
    Recorder r;
    DrawText(FixtureFont(), {416.0 / 400.0, 0.0}, {0, 416}, Bytes("\xB0\xA1"), r);
    EXPECT_EQ(r.Text(), "M 0,0 L 416,0");
}

TEST(Font, HugeHeaderWordsStayInRange)
{
    // (65535 + 65535) * 65535 local units of full height do not fit an int.
    CStrokeFont font;
    ASSERT_TRUE(font.Parse(BuildHzFont(65535, 65535, {}),
                           BuildEnFont(65535, 65535, {{65, 1, {8, 127, 127, 0xFF}}})));
    Recorder r;
    DrawText(font, {0.375, 0.0}, {0, 1000}, Bytes("AA"), r);
    ASSERT_EQ(r.m_strokes.size(), 6u);
    EXPECT_EQ(r.m_strokes[0].second, (CPoint{0, 850}));
}
