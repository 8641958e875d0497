/*
 * Checks CCurve's point cleanup, scaling, calibration, offset and flip by building curves straight
 * from point lists and comparing the resulting points and stored bounds.
 */
#include "model/CCurve.h"

#include <gtest/gtest.h>

#include <vector>

using namespace brontel;

namespace {
// Fills m_points directly, so the curve's bounds stay uncomputed until a test calls CalcBounds
// itself.
CCurve Curve(std::vector<CPoint> pts)
{
    CCurve c;
    c.m_points = std::move(pts);
    return c;
}
} // namespace

struct CleanCase {
    std::vector<CPoint> in;
    std::vector<CPoint> out;
};

class RemoveCollinear : public testing::TestWithParam<CleanCase> {};

TEST_P(RemoveCollinear, KeepsOnlyTurningPoints)
{
    CCurve c = Curve(GetParam().in);
    // Duplicate removal runs before the collinear pass. The expected outputs assume both passes,
    // for example the all-{3,3} case collapsing to a single point.
    c.RemoveDuplicatePoints();
    c.RemoveCollinearPoints();
    EXPECT_EQ(c.m_points, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveCollinear, testing::Values(
    CleanCase{{{0, 0}, {10, 0}, {20, 0}, {20, 0}, {30, 0}}, {{0, 0}, {30, 0}}},
    CleanCase{{{0, 0}, {10, 0}, {0, 0}}, {{0, 0}, {10, 0}, {0, 0}}},  // a reversal stays
    CleanCase{{{0, 0}, {5, 5}, {10, 10}, {10, 20}, {10, 30}}, {{0, 0}, {10, 10}, {10, 30}}},
    CleanCase{{{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
    CleanCase{{{3, 3}, {3, 3}, {3, 3}}, {{3, 3}}}));

TEST(Curve, ScaleTruncatesTowardZero)
{
    CCurve c = Curve({{100, -100}, {3, -3}});
    // 100 * 1.016 = 101.6 becomes 101 and -101.6 becomes -101, so results round toward zero, not
    // down; 3.048 becomes 3.
    c.Scale(1.016);
    EXPECT_EQ(c.m_points, (std::vector<CPoint>{{101, -101}, {3, -3}}));
}

TEST(Curve, ScaleSaturatesInsteadOfOverflowing)
{
    CCurve c = Curve({{2000000000, -2000000000}});
    // 2e9 * 4 = 8e9 is outside the int range, so the expectation clamps the point to the largest
    // and smallest int.
    c.Scale(4.0);
    EXPECT_EQ(c.m_points[0], (CPoint{2147483647, -2147483647 - 1}));
}

TEST(Curve, CalibrationUses64BitProducts)
{
    CCurve c = Curve({{800000, 10000}});
    // The expectations scale x by 10000/9990 and y by 10000/10010. The product 800000 * 10000 =
    // 8e9 needs more than 32 bits.
    c.ApplyCalibration(9990, 10010);
    EXPECT_EQ(c.m_points[0].x, 800800);  // 800000 * 10000 / 9990 = 800800.8
    EXPECT_EQ(c.m_points[0].y, 9990);    // 10000 * 10000 / 10010 = 9990.0099
}

TEST(Curve, ZeroCalibrationLeavesAxisAlone)
{
    CCurve c = Curve({{123, 456}});
    // A zero x factor leaves x at 123, while y uses 456 * 10000 / 5000 = 912.
    c.ApplyCalibration(0, 5000);
    EXPECT_EQ(c.m_points[0], (CPoint{123, 912}));
}

TEST(Curve, OffsetMovesPointsAndBox)
{
    CCurve c = Curve({{0, 0}, {10, 5}});
    c.CalcBounds();
    // Offset also moves the stored bounds, so CalcBounds must run first: minX 0 + 3 = 3, maxY 5 -
    // 2 = 3.
    c.Offset(3, -2);
    EXPECT_EQ(c.m_points[1], (CPoint{13, 3}));
    EXPECT_EQ(c.m_nMinX, 3);
    EXPECT_EQ(c.m_nMaxY, 3);
}

TEST(Curve, FlipY)
{
    CCurve c = Curve({{1, 2}});
    // The flip maps y to 10 - 2 = 8 and leaves x alone.
    c.FlipY(10);
    EXPECT_EQ(c.m_points[0], (CPoint{1, 8}));
}
