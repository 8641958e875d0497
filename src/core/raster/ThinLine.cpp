// Thin (one-pixel) lines, solid and dashed.
#include "raster/LineRaster.h"

#include "raster/BandLayout.h"
#include "raster/RasterArith.h"

#include <algorithm>
#include <cmath>

namespace brontel {

using namespace raster;

namespace {

// Lines shorter than this (in pixels along the major axis) keep every
// product of the thin-line setup within 64 bits: 2 n^2 < 2^57.
constexpr int64_t kShortLine = int64_t{1} << 28;

// Calls plot(i, n, col, row) for each pixel i of the thin line that lies in
// the window, in increasing i.
template <class Plot>
void WalkThinSegment(const BitmapWindow& w, PixelPoint a, PixelPoint b, Plot&& plot)
{
    const int64_t dc = int64_t{b.c} - a.c;
    const int64_t dr = int64_t{b.r} - a.r;
    if (dc == 0 && dr == 0)
        return;
    const bool colMajor = (dc < 0 ? -dc : dc) >= (dr < 0 ? -dr : dr);
    const int64_t m0 = colMajor ? a.c : a.r;
    const int64_t dm = colMajor ? dc : dr;
    const int64_t k0 = colMajor ? a.r : a.c;
    const int64_t dk = colMajor ? dr : dc;
    const int64_t colLo = w.colOrigin, colHi = w.ColEnd() - 1;
    const int64_t rowLo = 0, rowHi = int64_t{w.rows} - 1;
    const int64_t mLo = colMajor ? colLo : rowLo, mHi = colMajor ? colHi : rowHi;
    const int64_t kLo = colMajor ? rowLo : colLo, kHi = colMajor ? rowHi : colHi;

    const int64_t n = dm < 0 ? -dm : dm;
    const int64_t sm = dm < 0 ? -1 : 1;
    const int64_t ka = dk < 0 ? -dk : dk;
    const int64_t sk = dk < 0 ? -1 : 1;

    int64_t iLo = sm > 0 ? mLo - m0 : m0 - mHi;
    int64_t iHi = sm > 0 ? mHi - m0 : m0 - mLo;
    iLo = std::max<int64_t>(iLo, 0);
    iHi = std::min<int64_t>(iHi, n - 1);
    if (iLo > iHi)
        return;
    if (ka == 0) {
        if (k0 < kLo || k0 > kHi)
            return;
    } else {
        // k(i) = floor((2 i ka + n) / 2n) only grows with i: the window's
        // minor range [qLo, qHi] maps back to a range of i.
        // k never exceeds ka, which keeps the products below small.
        const int64_t qLo = std::max<int64_t>(sk > 0 ? kLo - k0 : k0 - kHi, 0);
        const int64_t qHi = std::min<int64_t>(sk > 0 ? kHi - k0 : k0 - kLo, ka);
        if (qLo > qHi)
            return;
        if (n < kShortLine) {
            iLo = std::max(iLo, CeilDiv64(2 * n * qLo - n, 2 * ka));
            iHi = std::min(iHi, FloorDiv64(2 * n * qHi + n - 1, 2 * ka));
        } else {
            iLo = std::max(iLo, CeilDiv(Int128{2} * n * qLo - n, Int128{2} * ka));
            iHi = std::min(iHi, FloorDiv(Int128{2} * n * qHi + n - 1, Int128{2} * ka));
        }
        if (iLo > iHi)
            return;
    }
    const int64_t twoN = 2 * n;
    int64_t k, rem;
    if (n < kShortLine) {
        const int64_t num = 2 * iLo * ka + n;
        k = num / twoN;
        rem = num % twoN;
    } else {
        const Int128 num = Int128{2} * iLo * ka + n;
        k = static_cast<int64_t>(num / twoN);
        rem = static_cast<int64_t>(num % twoN);
    }
    const int64_t twoA = 2 * ka;
    for (int64_t i = iLo; i <= iHi; ++i) {
        const int64_t major = m0 + sm * i;
        const int64_t minor = k0 + sk * k;
        if (colMajor)
            plot(i, n, major, minor);
        else
            plot(i, n, minor, major);
        rem += twoA;
        if (rem >= twoN) {
            rem -= twoN;
            ++k;
        }
    }
}

} // namespace

double SegmentLength(PixelPoint a, PixelPoint b)
{
    const double dc = static_cast<double>(int64_t{b.c} - a.c);
    const double dr = static_cast<double>(int64_t{b.r} - a.r);
    return std::sqrt(dc * dc + dr * dr);
}

bool DashInkAt(double arc)
{
    return std::fmod(arc, double(kDashOn + kDashOff)) < kDashOn;
}

void DrawThinSegment(BitmapWindow& w, PixelPoint a, PixelPoint b)
{
    WalkThinSegment(w, a, b, [&](int64_t, int64_t, int64_t c, int64_t r) { w.SetPixel(c, r); });
}

void DrawThinDashedSegment(BitmapWindow& w, PixelPoint a, PixelPoint b, double arc)
{
    const double length = SegmentLength(a, b);
    WalkThinSegment(w, a, b, [&](int64_t i, int64_t n, int64_t c, int64_t r) {
        if (DashInkAt(arc + static_cast<double>(i) * length / static_cast<double>(n)))
            w.SetPixel(c, r);
    });
}

} // namespace brontel
