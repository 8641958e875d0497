// Wide lines: round pens and flat-ended dash pieces, drawn row by row.
#include "raster/LineRaster.h"

#include "raster/BandLayout.h"
#include "raster/RasterArith.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace brontel {

using namespace raster;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kDashPeriod = kDashOn + kDashOff;

// Rows [first, last] in which a shape lying within `reach` of the segment
// a-b can touch the window's columns; false when there are none. Generous by
// two pixels, since the exact tests decide.
bool RowsReachingWindow(const BitmapWindow& w, double ac, double ar, double bc, double br, double reach,
                        int64_t& first, int64_t& last)
{
    const double lo = static_cast<double>(w.colOrigin) - reach - 2;
    const double hi = static_cast<double>(w.ColEnd()) + reach + 2;
    double t0 = 0, t1 = 1;
    const double dc = bc - ac;
    if (dc == 0) {
        if (ac < lo || ac > hi)
            return false;
    } else {
        double ta = (lo - ac) / dc, tb = (hi - ac) / dc;
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1)
            return false;
    }
    const double ra = ar + t0 * (br - ar);
    const double rb = ar + t1 * (br - ar);
    const double rmin = std::max(std::min(ra, rb) - reach - 2, 0.0);
    const double rmax = std::min(std::max(ra, rb) + reach + 2, static_cast<double>(w.rows) - 1);
    if (!(rmin <= rmax))
        return false;
    first = static_cast<int64_t>(std::floor(rmin));
    last = static_cast<int64_t>(std::ceil(rmax));
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, int64_t{w.rows} - 1);
    return first <= last;
}

// One row of a convex shape: [lo, hi] estimates in floating point the
// columns whose pixels are ink; inked(col) decides each pixel exactly. The
// ink of a convex shape in one row is one run of columns. The estimate is
// good to far better than a pixel, so [floor(lo), ceil(hi)] holds the run
// whether its ends are open or closed; exact tests then find both ends, and
// the run is clipped to the window.
template <class Inked>
void FillConvexRow(BitmapWindow& w, int64_t row, double lo, double hi, Inked&& inked)
{
    if (!(lo <= hi + 1.0))
        return;
    const double fl = std::floor(std::min(lo, hi));
    const double fr = std::ceil(std::max(lo, hi));
    const int64_t first = w.colOrigin, last = w.ColEnd() - 1;
    if (fr < static_cast<double>(first) || fl > static_cast<double>(last))
        return;
    int64_t left = fl < static_cast<double>(first) ? first : static_cast<int64_t>(fl);
    int64_t right = fr > static_cast<double>(last) ? last : static_cast<int64_t>(fr);
    if (inked(left)) {
        while (left > first && inked(left - 1))
            --left;
    } else {
        do
            ++left;
        while (left <= right && !inked(left));
        if (left > right)
            return;
    }
    if (inked(right)) {
        while (right < last && inked(right + 1))
            ++right;
    } else {
        do
            --right;
        while (!inked(right));
    }
    w.FillSpan(left, right, row);
}

// Solves lo <= slope * u + offset <= hi for u; all of u when slope is 0 and
// offset fits, none when it does not.
void LinearRange(double slope, double offset, double lo, double hi, double& uLo, double& uHi)
{
    if (slope == 0) {
        if (offset >= lo && offset <= hi) {
            uLo = -kInf;
            uHi = kInf;
        } else {
            uLo = kInf;
            uHi = -kInf;
        }
        return;
    }
    const double u1 = (lo - offset) / slope;
    const double u2 = (hi - offset) / slope;
    uLo = std::min(u1, u2);
    uHi = std::max(u1, u2);
}

// Exact membership in the capsule of a round pen, in doubled coordinates so
// that the even-width sample offset of half a pixel stays an integer. Int is
// 64 bits for segments short enough (the usual case) and 128 otherwise.
template <class Int>
struct CapsuleTest {
    int64_t ac, ar, dc, dr;
    int e;
    Int w2;        // width squared: the radius in doubled units is the width
    Int twoVv;     // 2 |v|^2: the projection bound in doubled units
    Int crossMax;  // largest |cross| with cross^2 < w^2 |v|^2
    bool point;

    // The parts of the test that depend on the row only.
    struct Row {
        const CapsuleTest& t;
        Int y2, yb2, ydr, ydc;

        bool operator()(int64_t c) const
        {
            const Int x = Int(2) * (c - t.ac) + t.e;
            if (x * x + y2 < t.w2)
                return true;
            const Int xb = x - Int(2) * t.dc;
            if (xb * xb + yb2 < t.w2)
                return true;
            if (t.point)
                return false;
            const Int dot = x * t.dc + ydr;
            if (dot < 0 || dot > t.twoVv)
                return false;
            const Int cross = x * t.dr - ydc;
            return cross >= -t.crossMax && cross <= t.crossMax;
        }
    };

    Row ForRow(int64_t r) const
    {
        const Int y = Int(2) * (r - ar) + e;
        const Int yb = y - Int(2) * dr;
        return Row{*this, y * y, yb * yb, y * dr, y * dc};
    }
};

// Membership in one flat-ended dash piece [ta, tb) of a segment. Floating
// point, but each quantity is monotonic in the column, so the ink of a row
// is still one run.
struct FlatPieceTest {
    int64_t ac, ar;
    double dc, dr, length, half, ta, tb, radius;

    bool operator()(int64_t c, int64_t r) const
    {
        const double x = static_cast<double>(c - ac) + half;
        const double y = static_cast<double>(r - ar) + half;
        const double t = (x * dc + y * dr) / length;
        if (!(t >= ta && t < tb))
            return false;
        const double d = (x * dr - y * dc) / length;
        return std::fabs(d) < radius;
    }
};

void DrawPiece(BitmapWindow& w, PixelPoint a, PixelPoint b, int width, double ta, double tb)
{
    const int e = width % 2 == 0 ? 1 : 0;
    const double dc = static_cast<double>(int64_t{b.c} - a.c);
    const double dr = static_cast<double>(int64_t{b.r} - a.r);
    const double length = SegmentLength(a, b);
    const double radius = width / 2.0;
    const FlatPieceTest test{a.c, a.r, dc, dr, length, e / 2.0, ta, tb, radius};
    // Centre line of the piece, in the frame where pixel (c, r) samples at (c, r).
    const double ax = a.c - e / 2.0, ay = a.r - e / 2.0;
    const double pc0 = ax + dc * (ta / length), pr0 = ay + dr * (ta / length);
    const double pc1 = ax + dc * (tb / length), pr1 = ay + dr * (tb / length);
    int64_t first = 0, last = 0;
    if (!RowsReachingWindow(w, pc0, pr0, pc1, pr1, radius, first, last))
        return;
    for (int64_t row = first; row <= last; ++row) {
        const double y0 = static_cast<double>(row) - ay;
        double pLo, pHi, qLo, qHi;
        // Where a slope is 0 the test is all or nothing per row; a row's
        // worth of tolerance leaves the decision to the exact test.
        const double pTol = dc == 0 ? std::fabs(dr) : 0;
        const double qTol = dr == 0 ? std::fabs(dc) : 0;
        LinearRange(dc, y0 * dr, ta * length - pTol, tb * length + pTol, pLo, pHi);
        LinearRange(dr, -y0 * dc, -radius * length - qTol, radius * length + qTol, qLo, qHi);
        const double lo = std::max(pLo, qLo), hi = std::min(pHi, qHi);
        FillConvexRow(w, row, ax + lo, ax + hi, [&](int64_t c) { return test(c, row); });
    }
}

template <class Int>
void DrawRoundSegmentAs(BitmapWindow& w, PixelPoint a, PixelPoint b, int width)
{
    const int e = width % 2 == 0 ? 1 : 0;
    const int64_t dc = int64_t{b.c} - a.c;
    const int64_t dr = int64_t{b.r} - a.r;
    const Int vv = Int(dc) * dc + Int(dr) * dr;
    const Int w2 = Int(width) * width;
    CapsuleTest<Int> test{a.c, a.r, dc, dr, e, w2, Int(2) * vv, Int(0), vv == 0};
    if (vv > 0)
        test.crossMax = static_cast<Int>(SqrtBelow(Int128(w2) * Int128(vv)));

    const double radius = width / 2.0;
    const double ax = a.c - e / 2.0, ay = a.r - e / 2.0;
    const double fdc = static_cast<double>(dc), fdr = static_cast<double>(dr);
    const double bx = ax + fdc, by = ay + fdr;
    const double fvv = fdc * fdc + fdr * fdr;
    const double halfWidthTimesLength = radius * std::sqrt(fvv);
    // Where a slope is 0 its condition is all or nothing per row; a row's
    // worth of tolerance leaves the decision to the exact test.
    const double pTol = fdc == 0 ? std::fabs(fdr) : 0;
    const double qLimit = halfWidthTimesLength + (fdr == 0 ? std::fabs(fdc) : 0);
    int64_t first = 0, last = 0;
    if (!RowsReachingWindow(w, ax, ay, bx, by, radius, first, last))
        return;
    for (int64_t row = first; row <= last; ++row) {
        const double y = static_cast<double>(row);
        double lo = kInf, hi = -kInf;
        for (const auto& [cx, cy] : {std::pair{ax, ay}, std::pair{bx, by}}) {
            const double dy = y - cy;
            const double h2 = radius * radius - dy * dy;
            if (h2 > 0) {
                const double h = std::sqrt(h2);
                lo = std::min(lo, cx - h);
                hi = std::max(hi, cx + h);
            }
        }
        if (!test.point) {
            const double y0 = y - ay;
            double pLo, pHi, qLo, qHi;
            LinearRange(fdc, y0 * fdr, -pTol, fvv + pTol, pLo, pHi);
            LinearRange(fdr, -y0 * fdc, -qLimit, qLimit, qLo, qHi);
            const double slo = std::max(pLo, qLo), shi = std::min(pHi, qHi);
            if (slo <= shi + 1.0) {
                lo = std::min(lo, ax + std::min(slo, shi));
                hi = std::max(hi, ax + std::max(slo, shi));
            }
        }
        FillConvexRow(w, row, lo, hi, test.ForRow(row));
    }
}

} // namespace

void DrawRoundSegment(BitmapWindow& w, PixelPoint a, PixelPoint b, int width)
{
    const int64_t dc = int64_t{b.c} - a.c;
    const int64_t dr = int64_t{b.r} - a.r;
    // The test is only asked about pixels within the width of the segment,
    // so with deltas below 2^24 every product stays below 2^60.
    constexpr int64_t kShortSegment = int64_t{1} << 24;
    if (std::max(dc < 0 ? -dc : dc, dr < 0 ? -dr : dr) < kShortSegment && width <= 4096)
        DrawRoundSegmentAs<int64_t>(w, a, b, width);
    else
        DrawRoundSegmentAs<Int128>(w, a, b, width);
}

void DrawFlatDashedSegment(BitmapWindow& w, PixelPoint a, PixelPoint b, int width, double arc)
{
    const double length = SegmentLength(a, b);
    if (!(length > 0))
        return;
    // Only the dashes near the window are visited: the part of the segment
    // whose centre line comes within reach of the window's columns and rows.
    const double radius = width / 2.0 + 2;
    const double ac = a.c, ar = a.r, dc = b.c - ac, dr = b.r - ar;
    double u0 = 0, u1 = 1;
    const double colLo = static_cast<double>(w.colOrigin) - radius;
    const double colHi = static_cast<double>(w.ColEnd()) + radius;
    const double rowLo = -radius, rowHi = w.rows + radius;
    for (const auto& [p, d, lo, hi] : {std::tuple{ac, dc, colLo, colHi}, std::tuple{ar, dr, rowLo, rowHi}}) {
        if (d == 0) {
            if (p < lo || p > hi)
                return;
            continue;
        }
        double ta = (lo - p) / d, tb = (hi - p) / d;
        if (ta > tb)
            std::swap(ta, tb);
        u0 = std::max(u0, ta);
        u1 = std::min(u1, tb);
    }
    if (u0 > u1)
        return;
    const double tFrom = std::max(u0 * length - radius, 0.0);
    const double tTo = std::min(u1 * length + radius, length);
    const double kFirst = std::floor((arc + tFrom) / kDashPeriod);
    const double kLast = std::floor((arc + tTo) / kDashPeriod);
    for (double k = kFirst; k <= kLast; ++k) {
        const double ta = std::max(k * kDashPeriod - arc, 0.0);
        const double tb = std::min(k * kDashPeriod + kDashOn - arc, length);
        if (ta < tb)
            DrawPiece(w, a, b, width, ta, tb);
    }
}

} // namespace brontel
