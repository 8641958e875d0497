#pragma once
// Drawing whole polylines (or runs of their segments) with the pen a curve
// asks for: solid or dashed by m_nLineStyle, thin or wide by the pen width.
#include "raster/BandGeometry.h"
#include "raster/BitmapWindow.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brontel {

enum class PenKind : uint8_t {
    Thin,        // width 1, solid
    ThinDashed,  // width 1, dashed
    Round,       // width >= 2, solid: round ends and joins
    FlatDashed,  // width >= 2, dashed: flat dash ends, round joins inside a dash
};

PenKind PenFor(int lineStyle, int penWidth);

// How far ink can lie from a pen's centre line, in pixels (rounded up).
int PenReach(PenKind pen, int penWidth);

// Draws `segments` segments through pts[0 ... segments]. arc is the distance
// along the whole polyline at pts[0] and startsCurve tells whether pts[0] is
// the polyline's first point (a dashed wide pen joins at every other
// vertex that falls inside a dash). Returns the distance at the run's end,
// which is where the next run of the same polyline starts.
double DrawRun(BitmapWindow& w, const PixelPoint* pts, size_t segments, PenKind pen, int penWidth, double arc,
               bool startsCurve);

// Every curve of the page with at least two points, in page order, mapped
// and drawn into w: the plain way, no index. scratch is reused between calls.
void DrawPageDirect(BitmapWindow& w, const COnePage& page, const RasterParams& rp, std::vector<PixelPoint>& scratch);

} // namespace brontel
