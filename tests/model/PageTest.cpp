/*
 * Tests COnePage bookkeeping: extents and selection extents, cleanup, joining, splitting into
 * segments, the start-position shift, test bars, deep copies and normalising toward the origin.
 * Add fills curves without computing their bounds, so each test calls the page method whose effect
 * it checks.
 */
#include "model/COnePage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace brontel;

namespace {
// Unlike the shared AddLine, this helper does not call CalcBounds.
CCurve& Add(COnePage& page, std::vector<CPoint> pts, int pen = 1)
{
    CCurve& c = page.AddCurve();
    c.m_points = std::move(pts);
    c.m_nPen = pen;
    return c;
}
std::vector<std::vector<CPoint>> Shape(const COnePage& page)
{
    std::vector<std::vector<CPoint>> out;
    for (const auto& c : page.m_curves)
        out.push_back(c->m_points);
    return out;
}
} // namespace

TEST(Page, EmptyPageHasZeroExtentsAndNoSelection)
{
    COnePage page;
    // A stale value that CalcExtents must reset to 0 on an empty page.
    page.m_nMaxX = 7;
    page.CalcExtents();
    EXPECT_EQ(page.m_nMaxX, 0);
    EXPECT_EQ(page.m_nMinY, 0);
    Add(page, {{1, 1}, {2, 2}});
    page.CalcExtents();
    page.CalcSelExtents();
    // With no curve selected, the selection extents are marked invalid.
    EXPECT_EQ(page.m_bSelValid, 0);
}

TEST(Page, ExtentsAndSelectionExtents)
{
    COnePage page;
    Add(page, {{-5, 3}, {10, 20}});
    Add(page, {{4, -8}, {6, 1}}).m_bSelected = 1;
    page.CalcExtents();
    EXPECT_EQ(page.m_nMinX, -5);
    EXPECT_EQ(page.m_nMaxX, 10);
    EXPECT_EQ(page.m_nMinY, -8);
    EXPECT_EQ(page.m_nMaxY, 20);
    page.CalcSelExtents();
    EXPECT_EQ(page.m_bSelValid, 1);
    EXPECT_EQ(page.m_nSelMinX, 4);
    EXPECT_EQ(page.m_nSelMaxY, 1);
}

TEST(Page, CleanDropsCurvesLeftWithOnePoint)
{
    COnePage page;
    Add(page, {{0, 0}, {10, 0}, {20, 0}, {20, 0}, {30, 0}});
    Add(page, {{5, 5}, {5, 5}});
    // The first curve is reduced to its end points; the second collapses to one point and is
    // dropped.
    page.Clean();
    EXPECT_EQ(Shape(page), (std::vector<std::vector<CPoint>>{{{0, 0}, {30, 0}}}));
}

TEST(Page, JoinContiguousSamePenOnly)
{
    COnePage page;
    Add(page, {{0, 0}, {5, 5}});
    Add(page, {{5, 5}, {9, 0}});
    Add(page, {{9, 0}, {9, 9}});
    Add(page, {{9, 9}, {0, 9}}, 2);
    // The three pen-1 curves chain end to start and become one curve, keeping each shared point
    // twice. The pen-2 curve stays apart even though it continues the chain.
    page.JoinContiguous();
    ASSERT_EQ(page.m_curves.size(), 2u);
    EXPECT_EQ(page.m_curves[0]->m_points,
              (std::vector<CPoint>{{0, 0}, {5, 5}, {5, 5}, {9, 0}, {9, 0}, {9, 9}}));
    EXPECT_EQ(page.m_curves[1]->m_nPen, 2);
}

TEST(Page, SplitToSegmentsKeepsOrderAndAttributes)
{
    COnePage page;
    CCurve& c = Add(page, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 3);
    c.m_nLineStyle = 1;
    c.m_bSelected = 1;
    Add(page, {{7, 7}});
    Add(page, {{2, 2}, {3, 3}});
    // The one-point curve is dropped. The four-point curve becomes three two-point curves carrying
    // its pen, style and selection.
    page.SplitToSegments();
    EXPECT_EQ(Shape(page), (std::vector<std::vector<CPoint>>{
                               {{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 1}}, {{2, 2}, {3, 3}}}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page.m_curves[i]->m_nPen, 3);
        EXPECT_EQ(page.m_curves[i]->m_nLineStyle, 1);
        EXPECT_EQ(page.m_curves[i]->m_bSelected, 1);
    }
}

TEST(Page, ApplyStartPosShiftsCurvesAndMaxX)
{
    COnePage page;
    Add(page, {{0, 0}, {4000, 100}});
    page.CalcExtents();
    page.m_nStartMm = 10;
    // 10 mm shifts every x by -400, so maxX drops from 4000 to 3600 while minX stays 0.
    page.ApplyStartPos();
    EXPECT_EQ(page.m_curves[0]->m_points[0], (CPoint{-400, 0}));
    EXPECT_EQ(page.m_nMaxX, 3600);
    EXPECT_EQ(page.m_nMinX, 0);
}

TEST(Page, AddTestBarsPutsFortyBarsInFront)
{
    COnePage page;
    Add(page, {{0, 0}, {10, 0}});
    page.AddTestBars();
    // Forty bars of 35 curves each are added to the original curve.
    ASSERT_EQ(page.m_curves.size(), 1u + 40 * 35);
    EXPECT_EQ(page.m_curves[0]->m_points[0], (CPoint{1000, 0}));
    EXPECT_EQ(page.m_curves[1]->m_points, (std::vector<CPoint>{{0, 0}, {1000, 0}}));
    EXPECT_EQ(page.m_curves.back()->m_points, (std::vector<CPoint>{{0, 7834}, {1000, 7834}}));
}

TEST(Page, CopyFromAppendsDeepCopies)
{
    COnePage src;
    src.m_strFile = "a.plt";
    src.m_nStartMm = 4;
    Add(src, {{1, 2}, {3, 4}}, 5);
    src.CalcExtents();
    COnePage dst;
    Add(dst, {{9, 9}, {8, 8}});
    // CopyFrom appends src's curves after dst's own and takes src's name, start and extents, so
    // maxX becomes 3.
    dst.CopyFrom(src);
    ASSERT_EQ(dst.m_curves.size(), 2u);
    EXPECT_EQ(dst.m_strFile, "a.plt");
    EXPECT_EQ(dst.m_nStartMm, 4);
    EXPECT_EQ(dst.m_nMaxX, 3);
    // Changing src afterwards must not reach dst, showing the curves were copied rather than
    // shared.
    src.m_curves[0]->m_points[0] = {0, 0};
    EXPECT_EQ(dst.m_curves[1]->m_points[0], (CPoint{1, 2}));
    EXPECT_EQ(dst.m_curves[1]->m_nPen, 5);
}

TEST(Layout, NormalizeMovesYOnlyWhenNegative)
{
    COnePage page;
    Add(page, {{100, 50}, {500, 90}});
    // Normalize shifts x so 100..500 becomes 0..400, but leaves y, since minY 50 is not negative;
    // MoveToOrigin then shifts y as well.
    page.Normalize();
    EXPECT_EQ(page.m_nMinX, 0);
    EXPECT_EQ(page.m_nMaxX, 400);
    EXPECT_EQ(page.m_nMinY, 50);
    EXPECT_EQ(page.m_nMaxY, 90);
    page.MoveToOrigin();
    EXPECT_EQ(page.m_nMinY, 0);
    EXPECT_EQ(page.m_nMaxY, 40);
    EXPECT_EQ(page.m_curves[0]->m_points[0], (CPoint{0, 0}));

    COnePage below;
    Add(below, {{-10, -20}, {0, 5}});
    // minY -20 is negative, so y shifts by 20 and maxY goes from 5 to 25; x -10 becomes 0.
    below.Normalize();
    EXPECT_EQ(below.m_curves[0]->m_points[0], (CPoint{0, 0}));
    EXPECT_EQ(below.m_nMaxY, 25);
}
