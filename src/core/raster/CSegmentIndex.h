#pragma once
// The working page's segments indexed by the bands they reach, built once
// per job, so that a band draws only what lies in it: a job's cost grows with
// its ink, not with bands x curves.
//
// Curves are cut into runs of consecutive segments spanning few columns;
// each run knows its first and last band. Bands are usually built in order
// (the plot thread goes 0, 1, 2 ... and may repeat one), so DrawBand sweeps:
// runs enter an active list at their first band and leave it after their
// last. Asking for an earlier band restarts the sweep.
#include "raster/BandGeometry.h"
#include "raster/BitmapWindow.h"
#include "raster/PolylineRaster.h"

#include <cstdint>
#include <vector>

namespace brontel {

class CSegmentIndex {
public:
    // Indexes the page's curves for bands 0 ... bandCount - 1 of the window
    // width kBandColumns. The index points into the page's curves: the page
    // must stay alive and unchanged until the index is cleared or rebuilt
    // (the engine's working page does, for the length of a job).
    void Build(const COnePage& page, const RasterParams& rp, int bandCount);
    void Clear();

    // Draws every run that reaches band into w, the window of that band.
    void DrawBand(int band, BitmapWindow& w);

    size_t RunCount() const { return m_runs.size(); }

private:
    struct Run {
        const CPoint* points = nullptr;  // its first point, in the page's curve
        double arc = 0;                  // distance along the curve at that point
        int32_t bandFirst = 0;
        int32_t bandLast = 0;
        uint16_t segments = 0;
        PenKind pen = PenKind::Thin;
        bool startsCurve = false;
    };

    void AddCurve(const CCurve& curve, int bandCount, std::vector<PixelPoint>& mapped);

    std::vector<Run> m_runs;      // by bandFirst once built
    std::vector<uint32_t> m_active;
    std::vector<PixelPoint> m_scratch;
    RasterParams m_params;
    size_t m_next = 0;
    int m_sweepBand = -1;
};

} // namespace brontel
