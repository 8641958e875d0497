/*
 * Tests the COnePage geometry used for layout: rotation, mirroring, cutting a page at an X length
 * into a second page, and folding a tall page into side-by-side strips with SplitY. Appending, end
 * dashes and CBrontelDoc::Merge are covered too. Expected shapes show integer truncation measured
 * from each cut segment's first point, and which cut pieces get rejoined. SplitYByIndex restates
 * the strip walk over plain segments, so random pages can be checked against it.
 */
#include "ModelTestUtil.h"
#include "model/CBrontelDoc.h"
#include "model/PageMerge.h"

#include <gtest/gtest.h>

#include <random>

using namespace brontel;
using namespace brontel::test;

TEST(Layout, Rotate90TurnsAroundTheStoredWidth)
{
    COnePage page;
    AddLine(page, {{0, 0}, {400, 0}});
    AddLine(page, {{0, 100}, {0, 0}});
    page.CalcExtents();
    // Traced from the expectations: (x, y) becomes (m_nMaxY - y, x) with the stored m_nMaxY of
    // 100, so (400, 0) goes to (100, 400). The extents swap to 0..100 by 0..400.
    page.Rotate90();
    EXPECT_EQ(Shape(page), (Polylines{{{100, 0}, {100, 400}}, {{0, 0}, {100, 0}}}));
    EXPECT_EQ(page.m_nMinX, 0);
    EXPECT_EQ(page.m_nMaxX, 100);
    EXPECT_EQ(page.m_nMinY, 0);
    EXPECT_EQ(page.m_nMaxY, 400);
}

TEST(Layout, MirrorUsesFreshExtents)
{
    COnePage page;
    AddLine(page, {{0, 10}, {5, 50}});
    page.m_nMaxY = 999;  // stale
    // With the real maxY of 50, y becomes 50 - y: 10 goes to 40 and 50 to 0. The stale 999 would
    // give other values.
    page.Mirror();
    EXPECT_EQ(Shape(page), (Polylines{{{0, 40}, {5, 0}}}));
}

TEST(Layout, SplitXCutsAtLengthAndMovesTheRestBack)
{
    COnePage page, target;
    AddLine(page, {{0, 0}, {10000, 0}});
    AddLine(page, {{4000, 0}, {4000, 500}}, 2);  // exactly at L: stays
    CCurve& beyond = AddLine(page, {{4000, 5}, {5000, 5}}, 3);  // starts at L: goes
    beyond.m_nLineStyle = 2;
    beyond.m_bSelected = 1;
    // The long line is cut at 4000, and its rest, 4000..10000 shifted back by 4000, goes to target
    // as 0..6000. The segment starting at 4000 moves over whole, keeping pen, style and selection.
    page.SplitX(target, 4000);
    EXPECT_EQ(Shape(page), (Polylines{{{0, 0}, {4000, 0}}, {{4000, 0}, {4000, 500}}}));
    EXPECT_EQ(Shape(target), (Polylines{{{0, 0}, {6000, 0}}, {{0, 5}, {1000, 5}}}));
    EXPECT_EQ(target.m_curves[1]->m_nPen, 3);
    EXPECT_EQ(target.m_curves[1]->m_nLineStyle, 2);
    EXPECT_EQ(target.m_curves[1]->m_bSelected, 1);
    EXPECT_EQ(page.m_nMaxX, 4000);
    EXPECT_EQ(target.m_nMaxX, 6000);
}

TEST(Layout, SplitXTruncatesFromTheFirstPointInBothDirections)
{
    COnePage page, target;
    AddLine(page, {{0, 0}, {3, 10}});  // dy = 1*10/3 = 3
    AddLine(page, {{3, 10}, {0, 0}}, 2);  // dy = (-2)(-10)/(-3) = -6
    // Each cut takes its offset from the segment's first point and truncates toward zero. The same
    // line therefore meets x = 1 at y 3 going up but at 10 - 6 = 4 going down.
    page.SplitX(target, 1);
    EXPECT_EQ(Shape(page), (Polylines{{{0, 0}, {1, 3}}, {{1, 4}, {0, 0}}}));
    EXPECT_EQ(Shape(target), (Polylines{{{0, 3}, {2, 10}}, {{2, 10}, {0, 4}}}));
}

TEST(Layout, SplitXProductsBeyond64Bits)
{
    // (L - x0) * (y1 - y0) = 3e9 * 4e9 does not fit 63 bits.
    COnePage page, target;
    AddLine(page, {{-2000000000, -2000000000}, {2000000000, 2000000000}});
    page.SplitX(target, 1000000000);
    EXPECT_EQ(Shape(page), (Polylines{{{-2000000000, -2000000000}, {1000000000, 1000000000}}}));
    EXPECT_EQ(Shape(target), (Polylines{{{0, 1000000000}, {1000000000, 2000000000}}}));
}

TEST(Layout, SplitXRejoinsWhatStaysButNotTheTarget)
{
    COnePage page, target;
    AddLine(page, {{0, 0}, {100, 0}, {100, 100}, {5000, 100}, {5000, 0}});
    // The polyline is handled segment by segment. Pieces left on the page are rejoined into one
    // curve, repeating each joint point. The target keeps two curves: (100,100)-(5000,100) leaves
    // (0,100)-(1000,100), and (5000,100)-(5000,0) becomes (1000,100)-(1000,0).
    page.SplitX(target, 4000);
    EXPECT_EQ(Shape(page), (Polylines{{{0, 0}, {100, 0}, {100, 0}, {100, 100}, {100, 100}, {4000, 100}}}));
    EXPECT_EQ(Shape(target), (Polylines{{{0, 100}, {1000, 100}}, {{1000, 100}, {1000, 0}}}));
}

TEST(Layout, SplitYVerticalLineBecomesThreeStrips)
{
    COnePage page;
    AddLine(page, {{0, 0}, {0, 2500}});
    // Each strip after the first moves right by maxX + 1200 = 1200 and down by 1000. So 0..1000
    // stays, 1000..2000 lands at x 1200, and 2000..2500 lands at x 2400 as 0..500.
    page.SplitY(1000);
    EXPECT_EQ(Shape(page), (Polylines{{{0, 0}, {0, 1000}}, {{1200, 0}, {1200, 1000}}, {{2400, 0}, {2400, 500}}}));
    EXPECT_EQ(page.m_nMaxX, 2400);
    EXPECT_EQ(page.m_nMaxY, 1000);
}

TEST(Layout, SplitYDownwardLine)
{
    COnePage page;
    AddLine(page, {{0, 2500}, {0, 0}});
    page.SplitY(1000);
    EXPECT_EQ(Shape(page), (Polylines{{{0, 1000}, {0, 0}}, {{1200, 1000}, {1200, 0}}, {{2400, 500}, {2400, 0}}}));
}

TEST(Layout, SplitYSlantedCutTruncates)
{
    COnePage page;
    AddLine(page, {{0, 0}, {10, 1500}});  // dx = 1000*10/1500 = 6; pitch 10 + 1200
    page.SplitY(1000);
    // The rest (6,1000)-(10,1500) moves right by 1210 and down by 1000, giving
    // (1216,0)-(1220,500).
    EXPECT_EQ(Shape(page), (Polylines{{{0, 0}, {6, 1000}}, {{1216, 0}, {1220, 500}}}));
}

TEST(Layout, SplitYNewPieceWaitsBehindAMovedSegment)
{
    // The walk of a pass ends at its bound: a segment moved to the end shrinks
    // it, so the piece cut off the vertical line afterwards is left for the
    // next pass and the moved segment is visited in its place. The order of
    // the result shows it.
    COnePage page;
    AddLine(page, {{0, 1500}, {100, 1500}});  // wholly beyond W: moved
    AddLine(page, {{200, 0}, {200, 2500}}, 2);
    page.SplitY(1000);  // S = 200 + 1200
    EXPECT_EQ(Shape(page), (Polylines{{{200, 0}, {200, 1000}},
                                      {{1400, 500}, {1500, 500}},
                                      {{1600, 0}, {1600, 1000}},
                                      {{3000, 0}, {3000, 500}}}));
    // The vertical line's first piece now leads because the pen-1 segment was sent to the end of
    // the list.
    EXPECT_EQ(page.m_curves[0]->m_nPen, 2);
    EXPECT_EQ(page.m_curves[1]->m_nPen, 1);
}

TEST(Layout, SplitYJoinsOnlyWhatContinues)
{
    COnePage page;
    AddLine(page, {{0, 0}, {0, 500}, {300, 500}, {300, 1500}});
    // The turn at y 500 lies inside the first strip and stays joined. The part above 1000 moves
    // right by 300 + 1200 to x 1800 and stays a separate curve.
    page.SplitY(1000);
    EXPECT_EQ(Shape(page), (Polylines{{{0, 0}, {0, 500}, {0, 500}, {300, 500}, {300, 500}, {300, 1000}},
                                      {{1800, 0}, {1800, 500}}}));
}

namespace {

// The strip walk as an index over the array, exactly as described: a cut
// grows the bound by one, a segment moved to the end shrinks it by one.
Polylines SplitYByIndex(Polylines segs, int W, int maxX, int maxY)
{
    // Horizontal distance between strips.
    const int S = maxX + 1200;
    // One pass per whole W in the height; for example 2500 / 1000 gives 2 passes and so 3 strips.
    for (int pass = 0; pass < maxY / W; ++pass) {
        // The pass walks only indices below bound. A cut raises it to take in its new piece, and a
        // move lowers it so the moved segment is not visited again. After a move, a later cut's
        // piece can therefore lie beyond the bound until the next pass.
        size_t bound = segs.size();
        for (size_t i = 0; i < bound;) {
            auto [a, b] = std::pair(segs[i][0], segs[i][1]);
            // Both ends within the strip: the segment stays.
            if (a.y <= W && b.y <= W) {
                ++i;
            } else if (a.y < W && W < b.y) {
                // 64-bit product, divided and truncated from the first point, matching SplitY's
                // rounding.
                const int dx = int(int64_t(W - a.y) * (b.x - a.x) / (b.y - a.y));
                segs[i] = {a, {a.x + dx, W}};
                segs.push_back({{a.x + dx + S, 0}, {b.x + S, b.y - W}});
                ++i;
                ++bound;
            } else if (b.y < W && W < a.y) {
                const int dx = int(int64_t(W - a.y) * (b.x - a.x) / (b.y - a.y));
                segs[i] = {{a.x + dx, W}, b};
                segs.push_back({{a.x + S, a.y - W}, {a.x + dx + S, 0}});
                ++i;
                ++bound;
            } else {
                // Erasing and then appending keeps the other segments' relative order and puts
                // this one last.
                segs.erase(segs.begin() + long(i));
                segs.push_back({{a.x + S, a.y - W}, {b.x + S, b.y - W}});
                --bound;
            }
        }
    }
    return segs;
}

} // namespace

TEST(Layout, SplitYMatchesTheIndexWalkOnRandomSegments)
{
    // A fixed seed makes every round reproducible.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> coord(0, 5000);
    for (int round = 0; round < 200; ++round) {
        COnePage page;
        Polylines segs;
        // Between 1 and 12 segments per round.
        const int n = 1 + round % 12;
        for (int k = 0; k < n; ++k) {
            // Distinct pens keep JoinContiguous out of the comparison.
            segs.push_back({{coord(rng), coord(rng)}, {coord(rng), coord(rng)}});
            AddLine(page, segs.back(), 100 + k);
        }
        page.CalcExtents();
        // W ranges from 300 to 1799.
        const int W = 300 + coord(rng) % 1500;
        // When the page is no taller than W, SplitY is expected to leave it unchanged, as in
        // SplitYNothing.
        const Polylines expect = page.m_nMaxY > W ? SplitYByIndex(segs, W, page.m_nMaxX, page.m_nMaxY) : segs;
        page.SplitY(W);
        ASSERT_EQ(Shape(page).size(), expect.size()) << "round " << round;
        // Pieces of one source segment keep its pen and may be joined; compare
        // the segments after flattening each curve.
        Polylines flat;
        for (const auto& c : page.m_curves)
            for (size_t i = 0; i + 1 < c->m_points.size(); i += 2)
                flat.push_back({c->m_points[i], c->m_points[i + 1]});
        EXPECT_EQ(flat, expect) << "round " << round;
    }
}

class SplitYNothing : public testing::TestWithParam<int> {};

TEST_P(SplitYNothing, LeavesThePageAlone)
{
    COnePage page;
    AddLine(page, {{0, 0}, {10, 600}, {20, 1000}});
    page.SplitY(GetParam());
    EXPECT_EQ(Shape(page), (Polylines{{{0, 0}, {10, 600}, {20, 1000}}}));
}

// 1000 equals the height and 5000 exceeds it; 0 and negative widths must also leave the page
// untouched.
INSTANTIATE_TEST_SUITE_P(Widths, SplitYNothing, testing::Values(1000, 5000, 0, -100));

TEST(Layout, AppendShiftedPutsTheSourceBehind)
{
    COnePage page, source;
    AddLine(page, {{0, 0}, {300, 20}});
    AddLine(source, {{0, 5}, {10, 5}}, 4);
    // The source's curves land 300 to the right, at the first line's right edge, after the page's
    // own curves. The source itself is left unchanged.
    page.AppendShifted(source);
    EXPECT_EQ(Shape(page), (Polylines{{{0, 0}, {300, 20}}, {{300, 5}, {310, 5}}}));
    EXPECT_EQ(page.m_curves[1]->m_nPen, 4);
    EXPECT_EQ(page.m_nMaxX, 300);  // not recomputed
    EXPECT_EQ(Shape(source), (Polylines{{{0, 5}, {10, 5}}}));
}

struct DashCase {
    int maxY;
    Polylines dashes;
};

inline void PrintTo(const DashCase& c, std::ostream* os) { *os << "maxY " << c.maxY; }

class EndDashes : public testing::TestWithParam<DashCase> {};

TEST_P(EndDashes, FromTheStoredExtents)
{
    COnePage page;
    page.m_nMaxX = 7;  // stored, not recomputed: the page has no curves
    page.m_nMaxY = GetParam().maxY;
    // Per the cases, dashes start at 0, 400 and 800, each 100 long, except the last, which ends at
    // maxY: 800..1000 for 1000, a zero-length 800..800 for 800. A maxY of 400 or less gives none.
    page.AddEndDashes();
    EXPECT_EQ(Shape(page), GetParam().dashes);
    for (const auto& c : page.m_curves) {
        EXPECT_EQ(c->m_nPen, 1);
        EXPECT_EQ(c->m_nLineStyle, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, EndDashes, testing::Values(
    DashCase{1000, {{{7, 0}, {7, 100}}, {{7, 400}, {7, 500}}, {{7, 800}, {7, 1000}}}},
    DashCase{800, {{{7, 0}, {7, 100}}, {{7, 400}, {7, 500}}, {{7, 800}, {7, 800}}}},
    DashCase{401, {{{7, 0}, {7, 100}}, {{7, 400}, {7, 401}}}},
    DashCase{400, {}},
    DashCase{0, {}}));

TEST(Layout, MergeOfThreePagesDashesTheJointsOnly)
{
    CBrontelDoc doc;
    auto page = [](int maxX, int maxY) {
        auto p = std::make_unique<COnePage>();
        AddLine(*p, {{0, 0}, {maxX, maxY}});
        p->CalcExtents();
        return p;
    };
    doc.AddPage(page(1000, 500));
    doc.AddPage(page(50, 50));  // not marked: stays out
    doc.AddPage(page(2000, 900));
    doc.AddPage(page(500, 300));
    doc.UncheckAll();
    for (int i : {0, 2, 3})
        doc.Check(i);
    // Merge adds a combined page built from the checked pages. DeleteChecked then removes those
    // originals, leaving the unchecked page and the combination.
    ASSERT_TRUE(doc.Merge());
    doc.DeleteChecked();

    ASSERT_EQ(doc.Count(), 2u);
    EXPECT_EQ(doc.PageAt(0)->m_nMaxX, 50);
    const COnePage& merged = *doc.PageAt(1);
    EXPECT_EQ(merged.m_strFile, "Combination");
    EXPECT_EQ(merged.m_nState, JOB_MANUAL);
    EXPECT_EQ(merged.m_nCopies, 1);
    // Each checked page is shifted by the width merged so far: 1000, then 3000. Dashes mark each
    // joint over the height merged so far: 500 at x 1000, 900 at x 3000. No dashes follow the last
    // page.
    EXPECT_EQ(Shape(merged), (Polylines{
        {{0, 0}, {1000, 500}},
        {{1000, 0}, {3000, 900}},
        {{1000, 0}, {1000, 100}}, {{1000, 400}, {1000, 500}},
        {{3000, 0}, {3500, 300}},
        {{3000, 0}, {3000, 100}}, {{3000, 400}, {3000, 500}}, {{3000, 800}, {3000, 900}}}));
    EXPECT_EQ(merged.m_nMaxX, 3500);
    EXPECT_EQ(merged.m_nMaxY, 900);
}

TEST(Layout, MergeWithNothingMarkedAddsNothing)
{
    CBrontelDoc doc;
    doc.AddPage(Job("a.plt"));
    // With no page checked, Merge reports false and adds no page.
    EXPECT_FALSE(doc.Merge());
    EXPECT_EQ(doc.Count(), 1u);
}
