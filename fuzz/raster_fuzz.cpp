// Pages of any coordinates and machine parameters of any value (as a
// plotter may send them) must be rasterised or refused without undefined
// behaviour. The first bytes choose the parameters, the rest are points:
// a point with x = INT32_MIN starts a new curve.
#include "raster/CBandRaster.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace brontel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CBandRaster raster;
    if (size < 8)
        return 0;
    MachineParams mp = StartupDefaults(0);
    mp.byLineWidth = data[0];
    mp.byHeadOverlap = data[1];
    mp.byHead2Pos = data[2];
    mp.byHeadSelect = data[3] % 4;
    const double scales[] = {6.153, 3.0, 20.0, 0.0, -6.0, 1e9, std::numeric_limits<double>::quiet_NaN()};
    mp.dCarriagePixelsPerMm = scales[data[4] % 7];
    const bool dashed = data[5] & 1;
    COnePage page;
    CCurve* curve = &page.AddCurve();
    for (size_t at = 8; at + 8 <= size; at += 8) {
        CPoint p;
        std::memcpy(&p.x, data + at, 4);
        std::memcpy(&p.y, data + at + 4, 4);
        if (p.x == std::numeric_limits<int32_t>::min()) {
            curve = &page.AddCurve();
            curve->m_nLineStyle = dashed;
            continue;
        }
        curve->m_points.push_back(p);
    }
    page.CalcExtents();
    // Keep the band count small enough to visit: the extents, not the points,
    // decide it, and what lies beyond is cut off.
    page.m_nMaxX = page.m_nMaxX % 20000;
    page.m_nMaxY = page.m_nMaxY % 200000;
    const int bands = raster.ComputeBandGeometry(page, mp);
    for (int band = 0; band < bands && band < 8; ++band)
        if (raster.BuildBand(band) == 0)
            raster.CompressBand();
    return 0;
}
