#pragma once
// Helpers shared by the raster tests: random pages, bitmaps and whole-page
// renders to compare bands against.
#include "model/COnePage.h"
#include "platform/Numeric.h"
#include "raster/BandLayout.h"
#include "raster/BitmapWindow.h"
#include "raster/PolylineRaster.h"

#include <cstdint>
#include <random>
#include <vector>

namespace brontel::test {

// A bitmap with its own storage and a window onto it.
struct OwnedBitmap {
    std::vector<uint8_t> bits;
    std::vector<uint64_t> inkRows;
    BitmapWindow window;

    OwnedBitmap(int64_t colOrigin, int width, int rows)
        : bits(size_t((width + 7) / 8) * size_t(rows > 0 ? rows : 0), 0)
        , inkRows(RowSetWords(rows), 0)
    {
        window.bits = bits.data();
        window.stride = (width + 7) / 8;
        window.colOrigin = colOrigin;
        window.width = width;
        window.rows = rows;
        window.inkRows = inkRows.data();
    }

    // Column relative to the window's origin.
    bool Get(int64_t x, int row) const
    {
        return (bits[size_t(row) * window.stride + size_t(x >> 3)] >> (7 - (x & 7))) & 1;
    }
    int64_t InkCount() const
    {
        int64_t n = 0;
        for (uint8_t b : bits)
            n += __builtin_popcount(b);
        return n;
    }
};

inline bool BandBit(const uint8_t* bitmap, int row, int col)
{
    return (bitmap[size_t(row) * kBandRowBytes + size_t(col >> 3)] >> (7 - (col & 7))) & 1;
}

// Differences between a band bitmap (320 columns) and the same columns of a
// bitmap drawn in one piece, starting at column `offset` of the latter.
inline int64_t CompareBandWithWhole(const uint8_t* band, int rows, const OwnedBitmap& whole, int64_t offset)
{
    int64_t diff = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kBandColumns; ++c) {
            const int64_t x = offset + c;
            const bool w = x >= 0 && x < whole.window.width && whole.Get(x, r);
            diff += BandBit(band, r, c) != w;
        }
    return diff;
}

struct RandomPageOptions {
    int curves = 40;
    int maxPoints = 12;
    int32_t minX = -3000, maxX = 12000;   // page units (0.025 mm)
    int32_t minY = -2000, maxY = 8000;
    bool huge = false;                     // add points near the 32-bit limits
    int dashedPercent = 30;
};

// A page of random polylines; extents computed and then clamped to the
// options' box so that the band count stays small while curves may reach
// far beyond it.
inline COnePage RandomPage(std::mt19937& rng, const RandomPageOptions& o)
{
    COnePage page;
    std::uniform_int_distribution<int32_t> xs(o.minX, o.maxX), ys(o.minY, o.maxY);
    std::uniform_int_distribution<int> npts(1, o.maxPoints), pct(0, 99), step(-300, 300);
    for (int i = 0; i < o.curves; ++i) {
        CCurve& c = page.AddCurve();
        c.m_nLineStyle = pct(rng) < o.dashedPercent ? 1 : 0;
        const int n = npts(rng);
        CPoint p{xs(rng), ys(rng)};
        for (int k = 0; k < n; ++k) {
            const int kind = pct(rng);
            if (kind < 10) {
                // repeat the point: a zero-length segment
            } else if (kind < 20) {
                p = {xs(rng), ys(rng)};  // a long jump, across many bands
            } else if (o.huge && kind < 26) {
                const int32_t big = (pct(rng) & 1) ? INT32_MAX : INT32_MIN;
                p = (pct(rng) & 1) ? CPoint{big, ys(rng)} : CPoint{xs(rng), big};
            } else {
                p = {ClampToInt(int64_t{p.x} + step(rng)), ClampToInt(int64_t{p.y} + step(rng))};
            }
            c.m_points.push_back(p);
        }
    }
    page.CalcExtents();
    page.m_nMaxX = std::min(page.m_nMaxX, o.maxX);
    page.m_nMaxY = std::min(page.m_nMaxY, o.maxY);
    return page;
}

} // namespace brontel::test
