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
#include "engine/BandGeometry.h"
#include "engine/BitmapWindow.h"
#include "engine/PolylineRaster.h"

#include <cstdint>
#include <vector>

namespace brontel {

class CSegmentIndex {
public:
    // Maps the page's points and indexes its curves for bands 0 ...
    // bandCount - 1 of the window width kBandColumns.
    void Build(const COnePage& page, const RasterParams& rp, int bandCount);
    void Clear();

    // Draws every run that reaches band into w, the window of that band.
    void DrawBand(int band, BitmapWindow& w);

    size_t PointCount() const { return m_points.size(); }
    size_t RunCount() const { return m_runs.size(); }

private:
    struct Run {
        uint64_t first = 0;       // index of its first point in m_points
        uint32_t segments = 0;
        PenKind pen = PenKind::Thin;
        bool startsCurve = false;
        int32_t bandFirst = 0;
        int32_t bandLast = 0;
        double arc = 0;           // distance along the curve at its first point
    };

    void AddCurve(const CCurve& curve, const RasterParams& rp, int bandCount);

    std::vector<PixelPoint> m_points;
    std::vector<Run> m_runs;      // by bandFirst once built
    std::vector<uint32_t> m_active;
    size_t m_next = 0;
    int m_sweepBand = -1;
    int m_penWidth = 1;
    int m_step = 1;
};

} // namespace brontel
