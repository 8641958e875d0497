#include "raster/CSegmentIndex.h"

#include "raster/LineRaster.h"

#include <algorithm>

namespace brontel {

namespace {

// A run ends before its columns would span more than this, so that it
// reaches at most three bands unless a single segment is longer.
constexpr int64_t kRunColumns = 128;
constexpr uint16_t kRunSegments = 64;

int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && (a < 0) ? 1 : 0);
}

} // namespace

void CSegmentIndex::Clear()
{
    m_runs = {};
    m_active = {};
    m_next = 0;
    m_sweepBand = -1;
}

void CSegmentIndex::Build(const COnePage& page, const RasterParams& rp, int bandCount)
{
    Clear();
    m_params = rp;
    m_scratch.reserve(kRunSegments + 1);
    if (bandCount <= 0)
        return;
    std::vector<PixelPoint> mapped;
    for (const auto& c : page.m_curves)
        if (c->m_points.size() >= 2)
            AddCurve(*c, bandCount, mapped);
    std::sort(m_runs.begin(), m_runs.end(), [](const Run& a, const Run& b) { return a.bandFirst < b.bandFirst; });
}

void CSegmentIndex::AddCurve(const CCurve& curve, int bandCount, std::vector<PixelPoint>& mapped)
{
    mapped.resize(curve.m_points.size());
    std::transform(curve.m_points.begin(), curve.m_points.end(), mapped.begin(),
                   [&](CPoint p) { return MapPoint(p, m_params); });
    const PixelPoint* pts = mapped.data();
    const size_t segments = curve.m_points.size() - 1;
    const PenKind pen = PenFor(curve.m_nLineStyle, m_params.penWidth);
    const bool dashed = pen == PenKind::ThinDashed || pen == PenKind::FlatDashed;
    const int64_t reach = PenReach(pen, m_params.penWidth);
    double arc = 0;
    size_t k = 0;
    while (k < segments) {
        Run run;
        run.points = curve.m_points.data() + k;
        run.pen = pen;
        run.startsCurve = k == 0;
        run.arc = arc;
        int64_t lo = pts[k].c, hi = pts[k].c;
        do {
            lo = std::min<int64_t>(lo, pts[k + 1].c);
            hi = std::max<int64_t>(hi, pts[k + 1].c);
            if (dashed)
                arc += SegmentLength(pts[k], pts[k + 1]);
            ++k;
            ++run.segments;
        } while (k < segments && run.segments < kRunSegments
                 && std::max<int64_t>(hi, pts[k + 1].c) - std::min<int64_t>(lo, pts[k + 1].c) <= kRunColumns);
        // Band b shows the columns [b * step, b * step + kBandColumns).
        lo -= reach;
        hi += reach;
        const int64_t first = std::max<int64_t>(FloorDiv(lo - kBandColumns, m_params.step) + 1, 0);
        const int64_t last = std::min<int64_t>(FloorDiv(hi, m_params.step), bandCount - 1);
        if (first > last)
            continue;
        run.bandFirst = static_cast<int32_t>(first);
        run.bandLast = static_cast<int32_t>(last);
        m_runs.push_back(run);
    }
}

void CSegmentIndex::DrawBand(int band, BitmapWindow& w)
{
    if (band < m_sweepBand) {
        m_next = 0;
        m_active.clear();
    }
    m_sweepBand = band;
    while (m_next < m_runs.size() && m_runs[m_next].bandFirst <= band)
        m_active.push_back(static_cast<uint32_t>(m_next++));
    size_t kept = 0;
    for (const uint32_t i : m_active) {
        const Run& run = m_runs[i];
        if (run.bandLast < band)
            continue;
        m_active[kept++] = i;
        // Mapped again in every band it reaches, from the same page points,
        // so every band sees the same pixels.
        m_scratch.resize(size_t(run.segments) + 1);
        for (size_t p = 0; p <= run.segments; ++p)
            m_scratch[p] = MapPoint(run.points[p], m_params);
        DrawRun(w, m_scratch.data(), run.segments, run.pen, m_params.penWidth, run.arc, run.startsCurve);
    }
    m_active.resize(kept);
}

} // namespace brontel
