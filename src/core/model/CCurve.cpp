#include "model/CCurve.h"

#include "platform/Numeric.h"

#include <algorithm>
#include <cmath>

namespace brontel {

void CCurve::CalcBounds()
{
    if (m_points.empty())
        return;
    m_nMinX = m_nMaxX = m_points[0].x;
    m_nMinY = m_nMaxY = m_points[0].y;
    for (const CPoint& p : m_points) {
        m_nMinX = std::min(m_nMinX, p.x);
        m_nMaxX = std::max(m_nMaxX, p.x);
        m_nMinY = std::min(m_nMinY, p.y);
        m_nMaxY = std::max(m_nMaxY, p.y);
    }
}

void CCurve::Offset(int dx, int dy)
{
    // Wrapping 32-bit arithmetic, as the integer coordinates of the file format
    // have it; done in unsigned to keep overflow defined.
    auto add = [](int a, int d) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(d)); };
    for (CPoint& p : m_points) {
        p.x = add(p.x, dx);
        p.y = add(p.y, dy);
    }
    m_nMinX = add(m_nMinX, dx);
    m_nMaxX = add(m_nMaxX, dx);
    m_nMinY = add(m_nMinY, dy);
    m_nMaxY = add(m_nMaxY, dy);
}

void CCurve::Scale(double f)
{
    for (CPoint& p : m_points) {
        p.x = TruncToInt(p.x * f);
        p.y = TruncToInt(p.y * f);
    }
}

void CCurve::FlipY(int h)
{
    for (CPoint& p : m_points)
        p.y = ClampToInt(static_cast<int64_t>(h) - p.y);
}

void CCurve::ApplyCalibration(uint16_t kx, uint16_t ky)
{
    // 64-bit products: a 20 m marker reaches 800000 units, and x * 10000
    // does not fit 32 bits. A calibration of 0 (possible in a record read
    // from a plotter) would divide by zero; that axis is left uncalibrated.
    for (CPoint& p : m_points) {
        if (kx != 0)
            p.x = ClampToInt(static_cast<int64_t>(p.x) * 10000 / kx);
        if (ky != 0)
            p.y = ClampToInt(static_cast<int64_t>(p.y) * 10000 / ky);
    }
}

void CCurve::RemoveDuplicatePoints()
{
    m_points.erase(std::unique(m_points.begin(), m_points.end()), m_points.end());
}

void CCurve::RemoveCollinearPoints()
{
    if (m_points.size() <= 2)
        return;
    // Single pass equivalent of "remove current, keep previous, compare with the
    // next one": `out` holds the kept points, the last of which is `previous`.
    std::vector<CPoint>& pts = m_points;
    const auto angle = [](CPoint from, CPoint to) {
        return std::atan2(static_cast<double>(to.y) - from.y, static_cast<double>(to.x) - from.x);
    };
    size_t kept = 1;  // pts[0..kept) are the points kept so far
    // The angle previous -> current; when current is kept it is the angle
    // current -> next just computed, so most points cost one atan2, not two.
    double aPrev = angle(pts[0], pts[1]);
    for (size_t cur = 1; cur + 1 < pts.size(); ++cur) {
        const double aNext = angle(pts[cur], pts[cur + 1]);
        if (aNext == aPrev) {
            aPrev = angle(pts[kept - 1], pts[cur + 1]);
            continue;
        }
        pts[kept++] = pts[cur];
        aPrev = aNext;
    }
    pts[kept++] = pts.back();
    pts.resize(kept);
}

void CCurve::CopyFrom(const CCurve& src)
{
    m_bSelected = src.m_bSelected;
    m_nPen = src.m_nPen;
    m_nLineStyle = src.m_nLineStyle;
    m_nMinX = src.m_nMinX;
    m_nMaxX = src.m_nMaxX;
    m_nMinY = src.m_nMinY;
    m_nMaxY = src.m_nMaxY;
    m_points = src.m_points;
}

} // namespace brontel
