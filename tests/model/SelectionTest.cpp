/*
 * Checks curve picking on the page view. It covers the CDispSet mapping between page and screen
 * points, toggling a curve with a click through SelectCurveAt, and box selection with
 * SelectCurvesInRect in inside and crossing modes. It also checks the SegmentsCross rules
 * directly. Clicks and boxes are given in screen coordinates and converted through View().
 */
#include "model/CurveSelection.h"

#include <gtest/gtest.h>

using namespace brontel;

namespace {
// Scale 1, height 1000: page (x, y) is screen (x + 50, 970 - y).
CDispSet View()
{
    CDispSet v;
    v.m_dScale = 1.0;
    v.m_nHeight = 1000;
    return v;
}
CCurve& Add(COnePage& page, std::vector<CPoint> pts, int pen)
{
    // Sets points and pen directly, without preparation, so selection sees exactly these
    // coordinates.
    CCurve& c = page.AddCurve();
    c.m_points = std::move(pts);
    c.m_nPen = pen;
    return c;
}
} // namespace

TEST(ViewTransform, MapsBothWays)
{
    CDispSet v;
    v.m_dScale = 0.5;
    v.m_nHeight = 400;
    v.m_nOffX = 10;
    v.m_nOffY = -20;
    // One point goes to the screen and back, so ToPage must undo scale 0.5 and both offsets
    // exactly for these values.
    EXPECT_EQ(v.ToScreen({100, 200}), (CPoint{90, 290}));
    EXPECT_EQ(v.ToPage({90, 290}), (CPoint{100, 200}));
}

TEST(Selection, ClickBetweenOverlappingCurvesPicksLowerPen)
{
    COnePage page;
    Add(page, {{0, 0}, {100, 0}}, 3);
    Add(page, {{0, 2}, {100, 2}}, 1);
    // Screen (100, 969) is page (50, 1), one unit from both lines; the pen-1 curve wins the tie.
    EXPECT_TRUE(SelectCurveAt(page, View(), {100, 969}));
    EXPECT_EQ(page.m_curves[0]->m_bSelected, 0);
    EXPECT_EQ(page.m_curves[1]->m_bSelected, 1);
    SelectCurveAt(page, View(), {100, 969});
    EXPECT_EQ(page.m_curves[1]->m_bSelected, 0);  // toggles
}

TEST(Selection, ClickFarAwayOrOnPenOutsideRangeMisses)
{
    COnePage page;
    Add(page, {{0, 0}, {100, 0}}, 12);
    // Screen y 970 is page y 0, right on the pen-12 line, yet it misses; screen y 950 is page y
    // 20, too far from the pen-1 line.
    EXPECT_FALSE(SelectCurveAt(page, View(), {100, 970}));
    Add(page, {{0, 0}, {100, 0}}, 1);
    EXPECT_FALSE(SelectCurveAt(page, View(), {100, 950}));
}

TEST(Selection, RectangleSelectsInsideCurves)
{
    COnePage page;
    Add(page, {{10, 10}, {20, 20}}, 1);
    Add(page, {{10, 10}, {500, 20}}, 1);
    // Screen box 0..100 by 900..980 is page x -50..50, y -10..70: the first curve lies inside, the
    // second runs out to x 500.
    SelectCurvesInRect(page, View(), {0, 900, 100, 980}, false);
    EXPECT_EQ(page.m_curves[0]->m_bSelected, 1);
    EXPECT_EQ(page.m_curves[1]->m_bSelected, 0);
}

TEST(Selection, CrossingSelectsCurvesThatCrossAnEdge)
{
    COnePage page;
    Add(page, {{10, 50}, {500, 50}}, 1);   // crosses the right edge
    Add(page, {{50, 50}, {50, 300}}, 1);   // crosses the top edge
    // Page box x -50..100, y -10..170 in crossing mode: each curve crosses just one edge and is
    // still selected.
    SelectCurvesInRect(page, View(), {0, 800, 150, 980}, true);
    EXPECT_EQ(page.m_curves[0]->m_bSelected, 1);
    EXPECT_EQ(page.m_curves[1]->m_bSelected, 1);
}

TEST(Selection, TouchingOnlyAnEndPointDoesNotCross)
{
    // Rectangle in page units: x 0..100, y 0..100 (screen 50..150, 870..970).
    COnePage page;
    // Starts exactly on the box's right edge at x 100 and leads away from the box.
    Add(page, {{100, 50}, {300, 80}}, 1);
    SelectCurvesInRect(page, View(), {50, 870, 150, 970}, true);
    EXPECT_EQ(page.m_curves[0]->m_bSelected, 0);
}

TEST(Selection, SegmentsCrossRules)
{
    // Segments are given as x1, y1, x2, y2 then x3, y3, x4, y4; overlapping collinear segments and
    // a touch at an end point do not count as crossing.
    EXPECT_TRUE(SegmentsCross(0, 0, 10, 10, 0, 10, 10, 0));
    EXPECT_FALSE(SegmentsCross(0, 0, 10, 0, 0, 5, 10, 5));   // parallel
    EXPECT_FALSE(SegmentsCross(5, 0, 5, 10, 5, 2, 5, 8));    // both vertical
    EXPECT_TRUE(SegmentsCross(5, 0, 5, 10, 0, 5, 10, 5));
    EXPECT_FALSE(SegmentsCross(0, 5, 10, 5, 10, 0, 10, 10)); // touches at the end
}
