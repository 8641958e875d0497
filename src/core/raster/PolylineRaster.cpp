/*
 * Chooses a pen from a curve's line style and the pen width, then draws runs of mapped segments.
 * Each segment whose bounding box misses the window, widened by the pen's reach, is skipped. The
 * distance along the curve is carried from segment to segment and returned, so dashes keep their
 * phase across vertices and across runs.
 */
#include "raster/PolylineRaster.h"

#include "raster/LineRaster.h"

#include "raster/BandLayout.h"

#include <algorithm>
#include <cmath>

namespace brontel {

PenKind PenFor(int lineStyle, int penWidth)
{
    if (penWidth <= 1)
        return lineStyle == 0 ? PenKind::Thin : PenKind::ThinDashed;
    return lineStyle == 0 ? PenKind::Round : PenKind::FlatDashed;
}

int PenReach(PenKind pen, int penWidth)
{
    if (pen == PenKind::Thin || pen == PenKind::ThinDashed)
        return 0;
    // For example, width 5 gives 3: ink lies less than 2.5 pixels from the centre line, and one
    // more pixel allows for the sample offset. Thin pens set only pixels of the rounded line
    // itself, so they need no margin.
    return penWidth / 2 + 1;
}

double DrawRun(BitmapWindow& w, const PixelPoint* pts, size_t segments, PenKind pen, int penWidth, double arc,
               bool startsCurve)
{
    const bool dashed = pen == PenKind::ThinDashed || pen == PenKind::FlatDashed;
    const int64_t reach = PenReach(pen, penWidth);
    const int64_t colLo = w.colOrigin - reach, colHi = w.ColEnd() - 1 + reach;
    const int64_t rowLo = -reach, rowHi = int64_t{w.rows} - 1 + reach;
    for (size_t k = 0; k < segments; ++k) {
        const PixelPoint a = pts[k], b = pts[k + 1];
        // The length is taken before the window test so that arc also advances over skipped
        // segments; otherwise the dashes after them would shift. Solid pens leave arc unchanged.
        const double length = dashed ? SegmentLength(a, b) : 0;
        // This is only a bounding-box cull: a segment that passes may still set no pixel.
        const bool outside = std::max(a.c, b.c) < colLo || std::min(a.c, b.c) > colHi
                             || std::max(a.r, b.r) < rowLo || std::min(a.r, b.r) > rowHi;
        if (!outside) {
            switch (pen) {
            case PenKind::Thin:
                DrawThinSegment(w, a, b);
                break;
            case PenKind::ThinDashed:
                DrawThinDashedSegment(w, a, b, arc);
                break;
            case PenKind::Round:
                DrawRoundSegment(w, a, b, penWidth);
                break;
            // fmod > 0 leaves out a vertex lying exactly on a dash start, where the piece begins
            // flat. With a period of 140, arc 280 gets no dot, while arc 290, 10 pixels into a
            // dash, does.
            case PenKind::FlatDashed:
                // The join where the dash runs on through a vertex; at a vertex
                // where a dash starts or ends the pen has a flat end.
                if ((k > 0 || !startsCurve) && std::fmod(arc, double(kDashOn + kDashOff)) > 0 && DashInkAt(arc))
                    DrawRoundSegment(w, a, a, penWidth);
                DrawFlatDashedSegment(w, a, b, penWidth, arc);
                break;
            }
        }
        arc += length;
    }
    return arc;
}

void DrawPageDirect(BitmapWindow& w, const COnePage& page, const RasterParams& rp, std::vector<PixelPoint>& scratch)
{
    for (const auto& curve : page.m_curves) {
        const auto& points = curve->m_points;
        if (points.size() < 2)
            continue;
        // Reuses the caller's buffer, so only a longer curve than any seen before allocates.
        scratch.resize(points.size());
        std::transform(points.begin(), points.end(), scratch.begin(), [&](CPoint p) { return MapPoint(p, rp); });
        // Each curve is one run from its first point, so arc starts at 0 and startsCurve is true.
        DrawRun(w, scratch.data(), points.size() - 1, PenFor(curve->m_nLineStyle, rp.penWidth), rp.penWidth, 0.0,
                true);
    }
}

} // namespace brontel
