/*
 * Checks the line rasterizer against references that state each pen's rule pixel by pixel: thin
 * lines by rounding along the major axis, round pens by distance to the segment, and dashed wide
 * pens by dash pieces with flat ends and round joins. Drawing goes through a BitmapWindow, a strip
 * of columns starting at colOrigin, so the tests also compare windows with one another and with
 * segments of huge coordinates, and check that nothing lands outside the window. The references
 * take absolute columns, while OwnedBitmap::Get takes columns relative to the window.
 */
#include "raster/LineRaster.h"

#include "RasterTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

using namespace brontel;
using brontel::test::OwnedBitmap;

namespace {

using PixelSet = std::set<std::pair<int64_t, int64_t>>;

// Collects inked pixels as absolute column and row pairs, so that windows with different origins
// compare directly.
PixelSet Pixels(const OwnedBitmap& b)
{
    PixelSet s;
    for (int r = 0; r < b.window.rows; ++r)
        for (int x = 0; x < b.window.width; ++x)
            if (b.Get(x, r))
                s.insert({b.window.colOrigin + x, r});
    return s;
}

// The thin-line rule written out directly: every pixel i = 0 ... n-1.
PixelSet ReferenceThin(PixelPoint a, PixelPoint b, const BitmapWindow& w)
{
    PixelSet s;
    const int64_t dc = b.c - a.c, dr = b.r - a.r;
    const int64_t n = std::max(std::abs(dc), std::abs(dr));
    const bool colMajor = std::abs(dc) >= std::abs(dr);
    // i stops at n − 1, so the end point is never set and a zero-length segment sets nothing.
    for (int64_t i = 0; i < n; ++i) {
        const int64_t minorDelta = colMajor ? dr : dc;
        // k rounds i·|minor|/n to nearest, halves up: for a = (0,0) and b = (4,1), n = 4 and k for
        // i = 0 to 3 is 0, 0, 1, 1, giving (0,0), (1,0), (2,1), (3,1).
        const int64_t k = (2 * i * std::abs(minorDelta) + n) / (2 * n);
        const int64_t minor = (colMajor ? a.r : a.c) + (minorDelta < 0 ? -k : k);
        const int64_t major = (colMajor ? a.c : a.r) + ((colMajor ? dc : dr) < 0 ? -i : i);
        const int64_t c = colMajor ? major : minor, r = colMajor ? minor : major;
        // Pixels outside the window's columns or rows are dropped.
        if (c >= w.colOrigin && c < w.ColEnd() && r >= 0 && r < w.rows)
            s.insert({c, r});
    }
    return s;
}

// The round pen written as "distance to the segment below w/2", with the
// nearest point of the segment found case by case, in doubled coordinates.
bool ReferenceRound(PixelPoint a, PixelPoint b, int width, int64_t c, int64_t r)
{
    const int e = width % 2 == 0 ? 1 : 0;
    // For even widths the sample point moves half a pixel, e = 1 in doubled units, so the pen's
    // centre lies between rows: width 4 along row 30 covers rows 28 to 31.
    const int64_t px = 2 * c + e, py = 2 * r + e;
    const int64_t ax = 2 * int64_t{a.c}, ay = 2 * int64_t{a.r}, vx = 2 * (int64_t{b.c} - a.c),
                  vy = 2 * (int64_t{b.r} - a.r);
    const int64_t dx = px - ax, dy = py - ay;
    const int64_t vv = vx * vx + vy * vy;
    const int64_t dot = dx * vx + dy * vy;
    // In doubled coordinates the bound w/2 becomes w, so squared distances are compared with
    // width².
    const int64_t w2 = int64_t{width} * width;
    // dot ≤ 0 puts the nearest point at a and dot ≥ vv at b; a zero-length segment is just the dot
    // at a.
    if (vv == 0 || dot <= 0)
        return dx * dx + dy * dy < w2;
    if (dot >= vv)
        return (dx - vx) * (dx - vx) + (dy - vy) * (dy - vy) < w2;
    const int64_t cross = dx * vy - dy * vx;
    __extension__ using Wide = __int128;
    // Between the ends the squared perpendicular distance is cross² / vv; multiplying out avoids
    // the division, and cross² can exceed 64 bits for far points, hence the 128-bit product.
    return Wide{cross} * cross < Wide{w2} * vv;
}

// The dashed wide pen written out pixel by pixel: each dash piece [ta, tb)
// of each segment with flat ends, and a round join at each inner vertex
// where a dash runs on.
bool ReferenceFlatDashed(const std::vector<PixelPoint>& pts, int width, int64_t c, int64_t r)
{
    // Even widths move the sample point by half a pixel, as in ReferenceRound.
    const double half = width % 2 == 0 ? 0.5 : 0.0;
    const double radius = width / 2.0;
    double arc = 0;
    for (size_t k = 0; k + 1 < pts.size(); ++k) {
        const PixelPoint a = pts[k], b = pts[k + 1];
        const double length = SegmentLength(a, b);
        const double phase = std::fmod(arc, 140.0);
        // A round dot is added at an inner vertex only when the arc so far, modulo 140, lies
        // strictly inside a 100-long dash, so a dash that runs on across a corner gets a join and
        // one ending exactly at the vertex does not.
        if (k > 0 && phase > 0 && phase < 100 && ReferenceRound(a, a, width, c, r))
            return true;
        if (length > 0) {
            const double dc = double(b.c - a.c), dr = double(b.r - a.r);
            const double x = double(c - a.c) + half, y = double(r - a.r) + half;
            // t is the distance along the segment from a, and d below is the signed distance
            // across it.
            const double t = (x * dc + y * dr) / length;
            const double d = (x * dr - y * dc) / length;
            // Dash p spans arc 140p to 140p + 100; starting at floor(arc / 140) catches a dash
            // already under way at a, ta and tb are its piece within this segment, and the
            // half-open t test gives the flat ends.
            for (double p = std::floor(arc / 140.0); p * 140.0 - arc < length; ++p) {
                const double ta = std::max(p * 140.0 - arc, 0.0);
                const double tb = std::min(p * 140.0 + 100.0 - arc, length);
                if (ta < tb && t >= ta && t < tb && std::fabs(d) < radius)
                    return true;
            }
        }
        arc += length;
    }
    return false;
}

} // namespace

TEST(LineRaster, ThinLineLeavesOutItsLastPixel)
{
    OwnedBitmap b(0, 64, 16);
    DrawThinSegment(b.window, {2, 3}, {12, 3});
    // Ten pixels, columns 2 to 11.
    EXPECT_EQ(b.InkCount(), 10);
    EXPECT_TRUE(b.Get(2, 3));
    EXPECT_TRUE(b.Get(11, 3));
    EXPECT_FALSE(b.Get(12, 3));
    // A polyline sets each vertex once (drawn by the segment leaving it).
    OwnedBitmap p(0, 64, 16);
    const PixelPoint pts[] = {{2, 3}, {12, 3}, {12, 10}};
    DrawRun(p.window, pts, 2, PenKind::Thin, 1, 0, true);
    // Ten pixels from the first segment plus seven from the second, rows 3 to 9 at column 12.
    EXPECT_EQ(p.InkCount(), 17);
    EXPECT_TRUE(p.Get(12, 3));
    EXPECT_FALSE(p.Get(12, 10));
}

TEST(LineRaster, ZeroLengthSegments)
{
    OwnedBitmap thin(0, 32, 32);
    DrawThinSegment(thin.window, {5, 5}, {5, 5});
    EXPECT_EQ(thin.InkCount(), 0);
    OwnedBitmap round(0, 32, 32);
    DrawRoundSegment(round.window, {10, 10}, {10, 10}, 5);
    // Pixels below distance 2.5 from (10,10) are the 5 × 5 square less its four corners, 21 in
    // all; (12,10) at distance 2 is in and (13,10) at 3 is out.
    EXPECT_EQ(Pixels(round).size(), 21u);  // a dot of diameter 5
    EXPECT_TRUE(round.Get(12, 10));
    EXPECT_FALSE(round.Get(13, 10));
}

TEST(LineRaster, ThinLinesFollowTheRoundingRuleInAnyWindow)
{
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> coord(-60, 160);
    for (int round = 0; round < 400; ++round) {
        const PixelPoint a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
        // Window origins from −30 to 80 and widths 40 to 119 cut most segments, whose points may
        // also lie outside the 100 rows.
        OwnedBitmap w(coord(rng) / 2, 40 + round % 80, 100);
        DrawThinSegment(w.window, a, b);
        EXPECT_EQ(Pixels(w), ReferenceThin(a, b, w.window)) << a.c << "," << a.r << " " << b.c << "," << b.r;
    }
}

TEST(LineRaster, RoundPensMatchTheDistanceRule)
{
    std::mt19937 rng(2);
    std::uniform_int_distribution<int> coord(-30, 90);
    for (int round = 0; round < 300; ++round) {
        const int width = 2 + round % 19;
        const PixelPoint a{coord(rng), coord(rng)};
        // Each seventh round uses a zero-length segment, which must give the dot.
        const PixelPoint b = round % 7 == 0 ? a : PixelPoint{coord(rng), coord(rng)};
        OwnedBitmap w(coord(rng) / 3, 64 + round % 50, 70);
        DrawRoundSegment(w.window, a, b, width);
        for (int r = 0; r < w.window.rows; ++r)
            for (int x = 0; x < w.window.width; ++x)
                ASSERT_EQ(w.Get(x, r), ReferenceRound(a, b, width, w.window.colOrigin + x, r))
                    << "width " << width << " pixel " << w.window.colOrigin + x << "," << r;
    }
}

TEST(LineRaster, DashedWidePensMatchTheirRule)
{
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> coord(-40, 360), step(-70, 70);
    for (int round = 0; round < 150; ++round) {
        const int width = 2 + round % 12;
        std::vector<PixelPoint> pts{{coord(rng), coord(rng)}};
        const int n = 2 + round % 9;
        for (int k = 1; k < n; ++k)
            pts.push_back(round % 5 == 0 ? PixelPoint{coord(rng), coord(rng)}
                                         : PixelPoint{pts.back().c + step(rng), pts.back().r + step(rng)});
        OwnedBitmap w(coord(rng) / 2, 120 + round % 90, 330);
        DrawRun(w.window, pts.data(), pts.size() - 1, PenKind::FlatDashed, width, 0, true);
        for (int r = 0; r < w.window.rows; ++r)
            for (int x = 0; x < w.window.width; ++x)
                ASSERT_EQ(w.Get(x, r), ReferenceFlatDashed(pts, width, w.window.colOrigin + x, r))
                    << "round " << round << " width " << width << " pixel " << w.window.colOrigin + x << "," << r;
    }
}

TEST(LineRaster, EveryWindowEdgeShowsTheSamePixels)
{
    // Windows starting and ending at every column across small shapes: an
    // end of a run of ink that falls on a window's edge must not be lost.
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> coord(0, 40);
    for (int round = 0; round < 84; ++round) {
        const int width = 1 + round % 7;
        const PenKind pen = PenFor((round / 7) % 2, width);
        std::vector<PixelPoint> pts;
        for (int k = 0; k < 3; ++k)
            pts.push_back({coord(rng), coord(rng)});
        const double arc = (round * 37) % 140;  // dashes start and end inside the shapes
        // The whole drawing starts at column −20, so column x of a part window maps to whole
        // column origin + x + 20.
        OwnedBitmap whole(-20, 100, 60);
        DrawRun(whole.window, pts.data(), pts.size() - 1, pen, width, arc, true);
        for (int origin = -12; origin < 50; ++origin)
            for (int size : {1, 3, 8, 13}) {
                OwnedBitmap part(origin, size, 60);
                DrawRun(part.window, pts.data(), pts.size() - 1, pen, width, arc, true);
                for (int r = 0; r < 60; ++r)
                    for (int x = 0; x < size; ++x)
                        ASSERT_EQ(part.Get(x, r), whole.Get(origin + x + 20, r))
                            << "round " << round << " window " << origin << "+" << size << " pixel "
                            << origin + x << "," << r;
            }
    }
}

TEST(LineRaster, WidePensCoverTheirWidth)
{
    for (int width : {2, 3, 4, 7, 20}) {
        OwnedBitmap b(0, 200, 60);
        DrawRoundSegment(b.window, {40, 30}, {140, 30}, width);
        int rows = 0;
        for (int r = 0; r < 60; ++r)
            rows += b.Get(90, r);
        EXPECT_EQ(rows, width);
        // Round ends reach w/2 beyond the end points.
        EXPECT_TRUE(b.Get(140 + (width - 1) / 2, 30));
        EXPECT_FALSE(b.Get(140 + width / 2 + 1, 30));
    }
}

TEST(LineRaster, DashesAre100On40Off)
{
    for (int width : {1, 3}) {
        OwnedBitmap b(0, 800, 10);
        const PixelPoint pts[] = {{0, 5}, {700, 5}};
        DrawRun(b.window, pts, 1, PenFor(1, width), width, 0, true);
        for (int x = 0; x < 700; ++x)
            EXPECT_EQ(b.Get(x, 5), x % 140 < 100) << "width " << width << " column " << x;
        EXPECT_FALSE(b.Get(700, 5));
    }
}

TEST(LineRaster, DashPatternRunsOnAcrossVertices)
{
    // 60 pixels along the row, then down the column: the first dash ends 40
    // pixels after the corner.
    for (int width : {1, 3}) {
        OwnedBitmap b(0, 100, 300);
        const PixelPoint pts[] = {{10, 5}, {70, 5}, {70, 255}};
        DrawRun(b.window, pts, 2, PenFor(1, width), width, 0, true);
        for (int r = 6; r < 255; ++r) {
            // At row r the arc is 60 along the row plus r − 5 down, so the first dash ends at row
            // 45 and the next starts at row 85, where the arc reaches 140.
            const int along = 60 + (r - 5);
            EXPECT_EQ(b.Get(70, r), along % 140 < 100) << "width " << width << " row " << r;
        }
    }
}

TEST(LineRaster, DashedWidePenHasFlatEnds)
{
    OwnedBitmap b(0, 200, 20);
    const PixelPoint pts[] = {{0, 10}, {180, 10}};
    DrawRun(b.window, pts, 1, PenKind::FlatDashed, 5, 0, true);
    for (int r = 0; r < 20; ++r) {
        // Rows 8 to 12 are the pen's five rows; a round cap of radius 2.5 at the dash end would
        // ink column 100, so ink at 99 and none at 100 shows the flat end.
        const bool inPen = r >= 8 && r <= 12;
        EXPECT_EQ(b.Get(0, r), inPen);
        EXPECT_EQ(b.Get(99, r), inPen);
        EXPECT_FALSE(b.Get(100, r));
        EXPECT_FALSE(b.Get(139, r));
        EXPECT_EQ(b.Get(140, r), inPen);
    }
}

TEST(LineRaster, HugeCoordinatesClipToWhatAModestSegmentGives)
{
    // Far beyond the window the line is the same line: the window shows the
    // same pixels as for a segment of the same direction that just spans it.
    const int64_t big = 2000000000;
    const struct {
        PixelPoint a, b, smallA, smallB;
    } cases[] = {
        {{-int32_t(big), -int32_t(big)}, {int32_t(big), int32_t(big)}, {-100, -100}, {400, 400}},
        {{INT32_MIN, 50}, {INT32_MAX, 50}, {-100, 50}, {400, 50}},
        {{100, INT32_MIN}, {100, INT32_MAX}, {100, -100}, {100, 400}},
    };
    for (const auto& c : cases) {
        for (int width : {1, 2, 5}) {
            OwnedBitmap huge(0, 320, 300), modest(0, 320, 300);
            if (width == 1) {
                DrawThinSegment(huge.window, c.a, c.b);
                DrawThinSegment(modest.window, c.smallA, c.smallB);
            } else {
                DrawRoundSegment(huge.window, c.a, c.b, width);
                DrawRoundSegment(modest.window, c.smallA, c.smallB, width);
            }
            // The modest end points lie outside the 320 × 300 window, so neither the left-out last
            // pixel nor round caps can show, and only the clipped line's course is compared.
            EXPECT_GT(modest.InkCount(), 0);
            EXPECT_EQ(huge.bits, modest.bits) << "width " << width;
        }
    }
}

TEST(LineRaster, SegmentsBetweenExtremesNeverWriteOutsideTheWindow)
{
    const int32_t ext[] = {INT32_MIN, -1, 0, 1, INT32_MAX};
    for (int32_t ac : ext)
        for (int32_t ar : ext)
            for (int32_t bc : ext)
                for (int32_t br : ext)
                    for (int width : {1, 3}) {
                        // All 625 end point combinations, both widths and both styles draw into a
                        // window 24 columns wide and 4 rows tall starting at column −8, which
                        // holds 3 bytes per row.
                        OwnedBitmap b(-8, 24, 4);
                        const PixelPoint pts[] = {{ac, ar}, {bc, br}};
                        for (PenKind pen : {PenFor(0, width), PenFor(1, width)})
                            DrawRun(b.window, pts, 1, pen, width, 0, true);
                        EXPECT_EQ(b.bits.size(), 12u);  // drawing only inside: ASan checks the rest
                    }
}
