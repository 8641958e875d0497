#pragma once
// Where page points land in the band bitmaps, and how many bands of how many
// rows a prepared page needs.
#include "model/COnePage.h"
#include "platform/Numeric.h"
#include "raster/BandLayout.h"

#include <cstdint>

namespace brontel {

// A point in band pixels: c is the column along X counted from the start of
// band 0 (the band's own column is c - band * step), r the row along Y.
struct PixelPoint {
    int32_t c = 0;
    int32_t r = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// column = lw - trunc((x / 40.0) * -12.0): the product is negated before it is
// truncated, so a point at negative X rounds toward the page (x = -1 gives
// column lw, not lw - 1).
inline int32_t MapColumn(int32_t x, int lw)
{
    return lw - TruncToInt((x / 40.0) * -12.0);
}

// row = lw + trunc((y / 40.0) * pixelsPerMm); saturates for absurd scales.
inline int32_t MapRow(int32_t y, int lw, double pixelsPerMm)
{
    return ClampToInt(int64_t{lw} + TruncToInt((y / 40.0) * pixelsPerMm));
}

PixelPoint MapPoint(CPoint p, const RasterParams& rp);

struct BandGeometry {
    int nBandRows = 0;     // H: bitmap rows of every band
    int nBandCount = 0;
    int64_t columns = 0;   // W: columns the page needs along X
};

// Sets nBandCount and, unless both maxima are 0, nBandRows and columns from
// the page's stored extents (m_nMaxX, m_nMaxY); returns nBandCount.
int ComputeBandGeometry(const COnePage& page, const RasterParams& rp, BandGeometry& geometry);

// Band-buffer rows one band occupies: lead-in, bitmap rows and head offset.
int64_t BandRowsNeeded(int nBandRows, const RasterParams& rp);
// False when a band of this height would overrun the fixed buffers.
bool BandFitsBuffers(int nBandRows, const RasterParams& rp);

} // namespace brontel

