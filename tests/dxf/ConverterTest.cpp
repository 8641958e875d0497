#include "import/dxf/CDxfConverter.h"

#include "DxfBuild.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace brontel;
using namespace brontel::test;

namespace {

using Shape = std::vector<std::vector<CPoint>>;

struct Converted {
    DxfConvertResult result = DxfConvertResult::Ok;
    COnePage page;
    std::string text;
    Shape shape;
};

Converted Convert(const std::string& dxf, int k = 40, const DxfConvertLimits& limits = {})
{
    Converted out;
    auto d = CDrawing::Create();
    EXPECT_TRUE(d->LoadBytes(dxf));
    out.result = CDxfConverter(*d, k, limits).Convert(out.page, out.text);
    for (const auto& c : out.page.m_curves) {
        EXPECT_EQ(c->m_nPen, 1);
        EXPECT_EQ(c->m_nLineStyle, 0);
        out.shape.push_back(c->m_points);
    }
    return out;
}

TEST(DxfConvert, LineIsScaledByDxfUnit)
{
    EXPECT_EQ(Convert(Entities(Line("0", "0", "10", "5"))).shape, (Shape{{{0, 0}, {400, 200}}}));
    EXPECT_EQ(Convert(Entities(Line("-1.99", "2.5", "1e300", "0")), 1).shape,
              (Shape{{{-1, 2}, {std::numeric_limits<int32_t>::max(), 0}}}));
}

struct CircleCase {
    const char* radius;
    int k;
    size_t points;
};

class DxfCircle : public testing::TestWithParam<CircleCase> {};

TEST_P(DxfCircle, OneSegmentPerMillimetreAtLeastEight)
{
    const auto c = Convert(Entities(P(0, "CIRCLE") + P(10, "-5") + P(20, "-5") + P(40, GetParam().radius)), GetParam().k);
    ASSERT_EQ(c.shape.size(), 1u);
    const auto& pts = c.shape[0];
    EXPECT_EQ(pts.size(), GetParam().points);
    EXPECT_EQ(pts.front(), pts.back());
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfCircle,
                         testing::Values(CircleCase{"1", 40, 9}, CircleCase{"100", 40, 629},
                                         CircleCase{"10", 400, 629}, CircleCase{"0", 40, 9},
                                         CircleCase{"-3", 40, 9}, CircleCase{"nan", 40, 9}));

TEST(DxfConvert, CircleStartsAtAngleZero)
{
    const auto c = Convert(Entities(P(0, "CIRCLE") + P(10, "0") + P(20, "0") + P(40, "1")));
    ASSERT_EQ(c.shape.size(), 1u);
    EXPECT_EQ(c.shape[0][0], (CPoint{40, 0}));
    EXPECT_EQ(c.shape[0][2], (CPoint{0, 40}));
    EXPECT_EQ(c.shape[0][4], (CPoint{-40, 0}));
}

std::string Polyline(const char* flags, const std::vector<std::pair<const char*, const char*>>& vertices)
{
    std::string s = P(0, "POLYLINE") + P(66, "1") + P(70, flags);
    for (const auto& [x, y] : vertices)
        s += P(0, "VERTEX") + P(10, x) + P(20, y);
    return s + P(0, "SEQEND");
}

TEST(DxfConvert, PolylineRunsInStoredOrderAndClosesOnFlagOne)
{
    const std::vector<std::pair<const char*, const char*>> v = {{"1", "1"}, {"2", "2"}, {"3", "1"}};
    EXPECT_EQ(Convert(Entities(Polyline("1", v)), 1).shape, (Shape{{{3, 1}, {2, 2}, {1, 1}, {3, 1}}}));
    EXPECT_EQ(Convert(Entities(Polyline("0", v)), 1).shape, (Shape{{{3, 1}, {2, 2}, {1, 1}}}));
    EXPECT_EQ(Convert(Entities(Polyline("8", v)), 1).shape, (Shape{{{3, 1}, {2, 2}, {1, 1}}}));
    EXPECT_EQ(Convert(Entities(Polyline("9", v)), 1).shape.at(0).size(), 4u);
}

TEST(DxfConvert, PolylineWithoutVerticesAddsNothing)
{
    EXPECT_TRUE(Convert(Entities(Polyline("1", {}) + Line("0", "0", "1", "1"))).shape.size() == 1);
}

TEST(DxfConvert, KindsWithoutCurvesDrawNothingAndTheRestIsRead)
{
    const std::string body = P(0, "LWPOLYLINE") + P(90, "2") + P(10, "0") + P(20, "0") + P(0, "ARC") + P(40, "2") +
                             P(0, "POINT") + P(0, "ELLIPSE") + P(0, "SOLID") + Line("0", "0", "1", "0");
    EXPECT_EQ(Convert(Entities(body), 1).shape, (Shape{{{0, 0}, {1, 0}}}));
}

struct LayerCase {
    const char* layer;
    const char* colour;  // nullptr: no code 62
    bool drawn;
};

class DxfLayerRule : public testing::TestWithParam<LayerCase> {};

TEST_P(DxfLayerRule, OwnColourOnSwitchedOffLayerHides)
{
    const std::string tables =
        Section("TABLES", Table("LTYPE", Ltype("CONTINUOUS")) + Table("LAYER", Layer("ON", "1") + Layer("OFF", "-1")));
    std::string extra = P(8, GetParam().layer);
    if (GetParam().colour)
        extra += P(62, GetParam().colour);
    const auto c = Convert(tables + Entities(Line("0", "0", "1", "1", extra)));
    EXPECT_EQ(c.shape.size(), GetParam().drawn ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfLayerRule,
                         testing::Values(LayerCase{"OFF", "1", false}, LayerCase{"OFF", "256", true},
                                         LayerCase{"OFF", "0", true}, LayerCase{"OFF", nullptr, true},
                                         LayerCase{"OFF", "-3", false}, LayerCase{"ON", "1", true},
                                         LayerCase{"NOT_IN_TABLE", "1", true}));

TEST(DxfConvert, LayerRuleAppliesToInsertsButNotToText)
{
    const std::string tables = Section("TABLES", Table("LTYPE", Ltype("CONTINUOUS")) + Table("LAYER", Layer("OFF", "-7")));
    const std::string blocks = Section("BLOCKS", Block("B", Line("0", "0", "1", "1")));
    const std::string hidden = P(8, "OFF") + P(62, "3");
    const auto c = Convert(tables + blocks +
                           Entities(Insert("B", hidden) + Insert("B") + P(0, "TEXT") + hidden + P(1, "X")));
    EXPECT_EQ(c.shape.size(), 1u);
    EXPECT_EQ(c.text, "PU0,0;DI1.000,0.000;LBX\x03");
}

TEST(DxfConvert, InsertAndDimensionDrawTheirBlockInPlace)
{
    const std::string blocks = Section("BLOCKS", Block("P", Line("1", "2", "3", "4")) + Block("*D0", Line("5", "5", "6", "6")));
    const std::string entities = Insert("P", P(41, "10") + P(50, "45")) + P(0, "DIMENSION") + P(2, "*D0") +
                                 P(0, "DIMENSION") + P(2, "MISSING") + Line("0", "0", "0", "1");
    EXPECT_EQ(Convert(blocks + Entities(entities), 1).shape,
              (Shape{{{1, 2}, {3, 4}}, {{5, 5}, {6, 6}}, {{0, 0}, {0, 1}}}));
}

TEST(DxfConvert, SelfInsertStopsAtDepthSixteen)
{
    const std::string blocks = Section("BLOCKS", Block("A", Line("0", "0", "1", "1") + Insert("A")));
    EXPECT_EQ(Convert(blocks + Entities(Insert("A")), 1).shape.size(), 16u);
}

TEST(DxfConvert, InsertCycleThroughTwoBlocksStopsAtDepthSixteen)
{
    // A inserts itself twice; B reaches A from outside.
    const std::string blocks = Section(
        "BLOCKS", Block("A", Line("0", "0", "1", "0") + Insert("A") + Insert("A")) + Block("B", Line("0", "0", "0", "1") + Insert("A")));
    const auto c = Convert(blocks + Entities(Insert("B")), 1);
    // B at depth 1, then A fans out twice per level down to depth 16.
    EXPECT_EQ(c.shape.size(), 1u + ((1u << 15) - 1));
}

TEST(DxfConvert, TextGoesToHpgl)
{
    const std::string body = P(0, "TEXT") + P(10, "2.5") + P(20, "1") + P(40, "3") + P(50, "90") + P(1, "AB") +
                             P(0, "TEXT") + P(10, "-0.01") + P(20, "0") + P(1, "C");
    const auto c = Convert(Entities(body));
    EXPECT_TRUE(c.shape.empty());
    EXPECT_EQ(c.text, "PU100,40;DI0.000,1.000;LBAB\x03PU0,0;DI1.000,0.000;LBC\x03");
}

TEST(DxfConvert, LimitsEndTheConversion)
{
    // Ten blocks, each inserting the previous one ten times: 10^9 lines.
    std::string blocks = Block("B0", Line("0", "0", "1", "1"));
    for (int i = 1; i < 10; ++i) {
        std::string body;
        for (int j = 0; j < 10; ++j)
            body += Insert("B" + std::to_string(i - 1));
        blocks += Block("B" + std::to_string(i), body);
    }
    DxfConvertLimits limits;
    limits.m_nMaxPoints = 1000;
    const auto c = Convert(Section("BLOCKS", blocks) + Entities(Insert("B9")), 40, limits);
    EXPECT_EQ(c.result, DxfConvertResult::TooLarge);
    EXPECT_EQ(c.page.PointCount(), 1000u);

    limits = {};
    limits.m_nMaxVisits = 5000;
    EXPECT_EQ(Convert(Section("BLOCKS", Block("E", Insert("E") + Insert("E"))) + Entities(Insert("E")), 40, limits).result,
              DxfConvertResult::TooLarge);

    limits = {};
    limits.m_nMaxTextBytes = 30;
    EXPECT_EQ(Convert(Entities(P(0, "TEXT") + P(1, "A") + P(0, "TEXT") + P(1, "B")), 40, limits).result,
              DxfConvertResult::TooLarge);

    EXPECT_EQ(Convert(Entities(P(0, "CIRCLE") + P(40, "1e300"))).result, DxfConvertResult::TooLarge);
    EXPECT_EQ(Convert(Entities(P(0, "CIRCLE") + P(40, "1e5"))).result, DxfConvertResult::Ok);
}

} // namespace
