#include "ReaderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace brontel;
using namespace brontel::test;

// With SI0.5,1 (W = 200, H = 400) the fixture 'A' starts one character
// height below its reference point.
namespace {
const std::string kSize = "SI0.5,1;";

// A test name from the commands of a case: "LO9;LO10;" -> "LO9_LO10".
template <class Info>
std::string CommandsName(const Info& info)
{
    std::string out;
    for (char c : info.param.first)
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : (c == '-' ? 'm' : '_');
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out.empty() ? "Default" : out;
}

CPoint FirstPoint(const ReaderFixture& f, const std::string& input, size_t curve = 0)
{
    COnePage page;
    EXPECT_EQ(f.Read(input, page), kHpglOk);
    if (page.m_curves.size() <= curve) {
        ADD_FAILURE() << "no curve " << curve << " for " << input;
        return {};
    }
    return page.m_curves[curve]->m_points.front();
}
} // namespace

class LabelOrigin : public testing::TestWithParam<std::pair<std::string, CPoint>> {};

TEST_P(LabelOrigin, PlacesTheReferencePoint)
{
    ReaderFixture f;
    const auto& [lo, expect] = GetParam();
    EXPECT_EQ(FirstPoint(f, kSize + lo + "PU1000,1000;LBA\x03"), expect) << lo;
}

INSTANTIATE_TEST_SUITE_P(
    Hpgl, LabelOrigin,
    testing::Values(std::pair{std::string(""), CPoint{1000, 1000}}, std::pair{std::string("LO1;"), CPoint{1000, 1000}},
                    std::pair{std::string("LO2;"), CPoint{1000, 800}}, std::pair{std::string("LO3;"), CPoint{1000, 600}},
                    std::pair{std::string("LO4;"), CPoint{900, 1000}}, std::pair{std::string("LO5;"), CPoint{900, 800}},
                    std::pair{std::string("LO6;"), CPoint{900, 600}}, std::pair{std::string("LO7;"), CPoint{800, 1000}},
                    std::pair{std::string("LO8;"), CPoint{800, 800}}, std::pair{std::string("LO9;"), CPoint{800, 600}},
                    std::pair{std::string("LO11;"), CPoint{1050, 1100}}, std::pair{std::string("LO12;"), CPoint{1050, 800}},
                    std::pair{std::string("LO13;"), CPoint{1050, 500}}, std::pair{std::string("LO14;"), CPoint{900, 1100}},
                    std::pair{std::string("LO15;"), CPoint{900, 800}}, std::pair{std::string("LO16;"), CPoint{900, 500}},
                    std::pair{std::string("LO17;"), CPoint{750, 1100}}, std::pair{std::string("LO18;"), CPoint{750, 800}},
                    std::pair{std::string("LO19;"), CPoint{750, 500}},
                    // Out of range: origin 1.
                    std::pair{std::string("LO9;LO10;"), CPoint{1000, 1000}},
                    std::pair{std::string("LO9;LO25;"), CPoint{1000, 1000}},
                    std::pair{std::string("LO9;LO0;"), CPoint{1000, 1000}},
                    std::pair{std::string("LO9;LO-3;"), CPoint{1000, 1000}},
                    std::pair{std::string("LO9;LO;"), CPoint{1000, 1000}},
                    std::pair{std::string("LO9;DF;"), CPoint{1000, 1000}},
                    std::pair{std::string("LO8.6;"), CPoint{800, 600}}),
    [](const auto& info) { return CommandsName(info); });

// The second point of 'A' relative to its first shows the direction in force.
class LabelDirection : public testing::TestWithParam<std::pair<std::string, CPoint>> {};

TEST_P(LabelDirection, TurnsTheText)
{
    ReaderFixture f;
    COnePage page;
    const auto& [cmds, delta] = GetParam();
    ASSERT_EQ(f.Read(cmds + kSize + "PU1000,1000;LBA\x03", page), kHpglOk);
    ASSERT_FALSE(page.m_curves.empty());
    const auto& pts = page.m_curves[0]->m_points;
    ASSERT_GE(pts.size(), 2u);
    EXPECT_EQ(pts[0], (CPoint{1000, 1000})) << cmds;
    EXPECT_EQ((CPoint{pts[1].x - pts[0].x, pts[1].y - pts[0].y}), delta) << cmds;
}

constexpr CPoint kDeg0{77, 308};
constexpr CPoint kDeg90{-308, 77};
constexpr CPoint kDeg180{-77, -308};
constexpr CPoint kDegMinus90{308, -77};

INSTANTIATE_TEST_SUITE_P(
    Hpgl, LabelDirection,
    testing::Values(std::pair{std::string(""), kDeg0}, std::pair{std::string("DI0,-1;"), kDegMinus90},
                    std::pair{std::string("DI-1,0;"), kDeg180}, std::pair{std::string("DI0,1;DI0,0;"), kDeg90},
                    std::pair{std::string("DI0,1;DI;"), kDeg0}, std::pair{std::string("DI0,1;DI5;"), kDeg0},
                    std::pair{std::string("DR0,1;"), kDeg90}, std::pair{std::string("DR-1,0;"), kDeg180},
                    std::pair{std::string("DR0,1;DR1,1;"), kDeg90}, std::pair{std::string("DR0,1;DR0,0;"), kDeg90},
                    std::pair{std::string("DR0,1;DR5;"), kDeg90}, std::pair{std::string("DR0,1;DR1,0,0;"), kDeg90},
                    std::pair{std::string("DR0,1;DR;"), kDeg0}, std::pair{std::string("DI0,1;DF;"), kDeg0},
                    std::pair{std::string("DI0,1;IN;"), kDeg0}),
    [](const auto& info) { return CommandsName(info); });

struct LinesCase {
    const char* name;
    std::string text;
    std::vector<CPoint> starts;  // first point of each drawn 'A'
};

class LabelLines : public testing::TestWithParam<LinesCase> {};

TEST_P(LabelLines, BreakAtCrAndLf)
{
    ReaderFixture f;
    COnePage page;
    ASSERT_EQ(f.Read(kSize + "PU1000,1000;" + GetParam().text + "\x03", page), kHpglOk);
    std::vector<CPoint> starts;
    for (const auto& c : page.m_curves)
        starts.push_back(c->m_points.front());
    EXPECT_EQ(starts, GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(
    Hpgl, LabelLines,
    testing::Values(
        LinesCase{"CrLfOneHeightUp", "LBA\r\nA", {{1000, 1000}, {1000, 1400}}},
        LinesCase{"LfOnly", "LBA\nA", {{1000, 1000}, {1000, 1400}}},
        LinesCase{"CrOnlyOverprints", "LBA\rA", {{1000, 1000}, {1000, 1000}}},
        LinesCase{"EmptyLinesDrawNothing", "LB\n\nA", {{1000, 1800}}},
        LinesCase{"TextEndsAtNul", std::string("LBA\0A", 5), {{1000, 1000}}},
        LinesCase{"OriginUsesEachLinesLength", "LO7;LBAA\nA", {{600, 1000}, {769, 1000}, {800, 1400}}},
        LinesCase{"ContinuedLabelIsOneLine", "LBA\x03LBA", {{1000, 1000}, {1169, 1000}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Label, DoesNotMoveThePosition)
{
    ReaderFixture f;
    COnePage page;
    ASSERT_EQ(f.Read(kSize + "PU500,500;LBAAA\x03PD10,10;", page), kHpglOk);
    ASSERT_FALSE(page.m_curves.empty());
    EXPECT_EQ(page.m_curves.back()->m_points, (std::vector<CPoint>{{500, 500}, {10, 10}}));
}

TEST(Label, LongerThan512BytesIsDrawnWhole)
{
    ReaderFixture f;
    COnePage page;
    ASSERT_EQ(f.Read(kSize + "PU1000,1000;LB" + std::string(600, 'A') + "\x03", page), kHpglOk);
    ASSERT_EQ(page.m_curves.size(), 600u);
    // The last glyph starts 599 advances of 11 * 16 local units along.
    EXPECT_EQ(page.m_curves.back()->m_points.front(), (CPoint{1000 + 101369, 1000}));
}

TEST(Label, TwoByteCharacterAdvancesByTheFullHeight)
{
    ReaderFixture f;
    EXPECT_EQ(f.Shapes(kSize + "PU1000,1000;LB\xB0\xA1" "A\x03"),
              (std::vector<std::string>{"0|1000,1000 1400,1000 1400,1000 1477,1308 1554,1000"}));
}

TEST(Label, StrokesOnOrBelowTheAxesRejoinIntoOneCurve)
{
    // Each line piece below Y = 0 is recorded as its own run; the page joins
    // them again because each starts where the last one ended.
    ReaderFixture f;
    EXPECT_EQ(f.Shapes(kSize + "LO3;PU0,0;LBA\x03"),
              (std::vector<std::string>{"0|0,-400 77,-92 77,-92 154,-400"}));
}

namespace {

struct BudgetCase {
    const char* name;
    int labels;
    long slack;  // the budget minus the points the labels need
    int result;
};

class LabelBudget : public testing::TestWithParam<BudgetCase> {};

} // namespace

// Labels are the one part of a file whose output is not bounded by its size:
// past the budget the file is refused and keeps no operations. Geometry does
// not count against it.
TEST_P(LabelBudget, RefusesLabelsBeyondTheStrokeBudget)
{
    ReaderFixture f;
    const std::string geometry = "IN;SP1;PU100,100;PD200,100;";
    std::string hpgl = geometry;
    for (int i = 0; i < GetParam().labels; ++i)
        hpgl += "PU" + std::to_string(1000 + i * 500) + ",1000;LBAAAA\x03";
    CHpglFile unbounded(f.Dir().Dir());
    unbounded.path = f.Write(hpgl);
    ASSERT_EQ(unbounded.Read(), kHpglOk);
    COnePage expected;
    unbounded.BuildPage(expected, false);
    const long needed = static_cast<long>(unbounded.Ops().ValueCount() / 2) - 2;  // less the geometry's Move and point
    ASSERT_EQ(needed > 0, GetParam().labels > 0);

    CHpglFile reader(f.Dir().Dir(), HpglReadLimits{static_cast<size_t>(std::max(0L, needed + GetParam().slack))});
    reader.path = unbounded.path;
    EXPECT_EQ(reader.Read(), GetParam().result);
    COnePage page;
    reader.BuildPage(page, false);
    if (GetParam().result == kHpglOk) {
        EXPECT_EQ(Shapes(page), Shapes(expected));
    } else {
        EXPECT_TRUE(reader.Ops().Empty());
        EXPECT_TRUE(page.m_curves.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Hpgl, LabelBudget,
                         testing::Values(BudgetCase{"JustWithin", 10, 0, kHpglOk},
                                         BudgetCase{"OnePointOver", 10, -1, kHpglLabelsTooLarge},
                                         BudgetCase{"FarOver", 5000, -19000, kHpglLabelsTooLarge},
                                         BudgetCase{"GeometryOnlyWithNoBudget", 0, 0, kHpglOk}),
                         [](const auto& info) { return std::string(info.param.name); });
