#include "raster/BandLayout.h"

namespace brontel {

RasterParams RasterParamsFrom(const MachineParams& mp)
{
    RasterParams rp;
    rp.lw = mp.byLineWidth;
    rp.penWidth = mp.byLineWidth > 0 ? mp.byLineWidth : 1;
    rp.ov = mp.byHeadOverlap;
    rp.h2 = mp.byHead2Pos;
    rp.headSelect = mp.byHeadSelect;
    rp.pixelsPerMm = mp.dCarriagePixelsPerMm;
    // byHeadOverlap is a byte, so 300 - ov stays positive even for values a
    // plotter may send outside the dialog's 0 ... 10.
    rp.step = mp.byHeadSelect == 0 ? 300 - mp.byHeadOverlap : kNozzles;
    return rp;
}

} // namespace brontel
