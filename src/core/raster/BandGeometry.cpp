#include "raster/BandGeometry.h"

#include <cmath>

namespace brontel {

namespace {

// floor(v + 0.5), kept within a range where the sums below cannot overflow;
// NaN (a corrupt scale read from a plotter) counts as 0.
int64_t RoundHalfUpWide(double v)
{
    constexpr double kLimit = 1e12;
    if (!(v == v))
        return 0;
    if (v > kLimit)
        return static_cast<int64_t>(kLimit);
    if (v < -kLimit)
        return -static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(std::floor(v + 0.5));
}

} // namespace

PixelPoint MapPoint(CPoint p, const RasterParams& rp)
{
    return {MapColumn(p.x, rp.lw), MapRow(p.y, rp.lw, rp.pixelsPerMm)};
}

int ComputeBandGeometry(const COnePage& page, const RasterParams& rp, BandGeometry& geometry)
{
    if (page.m_nMaxX == 0 && page.m_nMaxY == 0) {
        geometry.nBandCount = 0;
        return 0;
    }
    const int64_t w = RoundHalfUpWide(page.m_nMaxX / 40.0 * 300 / 25 + 2 * rp.lw);
    const int64_t hc = RoundHalfUpWide(page.m_nMaxY / 40.0 * rp.pixelsPerMm + 2 * rp.lw);
    geometry.columns = w;
    geometry.nBandRows = ClampToInt(hc + kExtraBandRows);
    // A page lying wholly at negative X has nothing to print; plain integer
    // division would announce a negative band count.
    int64_t bands = 0;
    if (w > 0)
        bands = w / rp.step + (w % rp.step != 0 ? 1 : 0);
    geometry.nBandCount = ClampToInt(bands);
    return geometry.nBandCount;
}

int64_t BandRowsNeeded(int nBandRows, const RasterParams& rp)
{
    return int64_t{nBandRows} + kLeadInRows + rp.h2;
}

bool BandFitsBuffers(int nBandRows, const RasterParams& rp)
{
    return nBandRows >= 0 && BandRowsNeeded(nBandRows, rp) <= kMaxBandRows;
}

} // namespace brontel
