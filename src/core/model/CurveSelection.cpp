/*
 * Picks curves with the mouse in two ways. A point pick builds, for each segment in screen pixels,
 * a quadrilateral reaching 4 pixels past both ends and to both sides, and tests the point against
 * it with the even-odd rule. A rectangle pick first tests whether all of a curve's points fall
 * inside in screen pixels. Optionally it then tests the curve's segments against the rectangle's
 * edges, converted to page units with ToPage. The point pick toggles one curve's selection flag;
 * the rectangle pick only sets flags.
 */
#include "model/CurveSelection.h"

#include "platform/Numeric.h"

#include <cmath>

namespace brontel {

namespace {

// Even-odd (alternate) rule, the fill rule of the hit quadrilaterals.
bool InsidePolygon(const CPoint (&poly)[4], CPoint p)
{
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        const double yi = poly[i].y, yj = poly[j].y;
        const double xi = poly[i].x, xj = poly[j].x;
        // Half-open test: a vertex at the ray's height is counted once, and horizontal edges never
        // pass it, so yj - yi is never zero in the division.
        if ((yi > p.y) != (yj > p.y)) {
            const double x = xi + (p.y - yi) * (xj - xi) / (yj - yi);
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside;
}

bool StrictlyBetween(double v, double a, double b)
{
    // A degenerate range contains nothing; otherwise both ends are excluded, in either order.
    if (a == b)
        return false;
    return a < b ? (v > a && v < b) : (v > b && v < a);
}

} // namespace

bool CCurve::IsInside(const CDispSet& view, const CRect& rect) const
{
    // A curve without points counts as inside.
    for (const CPoint& p : m_points)
        if (!rect.Contains(view.ToScreen(p)))
            return false;
    return true;
}

bool CCurve::HitTest(const CDispSet& view, CPoint pt) const
{
    if (m_points.size() < 2)
        return false;
    CPoint a = view.ToScreen(m_points[0]);
    for (size_t i = 1; i < m_points.size(); ++i) {
        const CPoint b = view.ToScreen(m_points[i]);
        const double theta = std::atan2(static_cast<double>(b.y) - a.y, static_cast<double>(b.x) - a.x);
        const double c = 4 * std::cos(theta);
        const double s = 4 * std::sin(theta);
        // Example: screen segment (0,0) to (10,0) gives c = 4, s = 0 and corners (-4,4), (-4,-4),
        // (14,-4), (14,4).
        const CPoint quad[4] = {
            {TruncToInt(a.x - c - s), TruncToInt(a.y - s + c)},
            {TruncToInt(a.x - c + s), TruncToInt(a.y - s - c)},
            {TruncToInt(b.x + c + s), TruncToInt(b.y + s - c)},
            {TruncToInt(b.x + c - s), TruncToInt(b.y + s + c)},
        };
        if (InsidePolygon(quad, pt))
            return true;
        a = b;
    }
    return false;
}

bool SegmentsCross(double p1x, double p1y, double p2x, double p2y,
                   double q1x, double q1y, double q2x, double q2y)
{
    const bool pVertical = std::fabs(p1x - p2x) < 1e-6;
    const bool qVertical = std::fabs(q1x - q2x) < 1e-6;
    // Two vertical segments, even overlapping ones, never count as crossing; neither do two
    // parallel ones below.
    if (pVertical && qVertical)
        return false;
    if (pVertical) {
        const double m = (q2y - q1y) / (q2x - q1x);
        return StrictlyBetween(p1x, q1x, q2x) && StrictlyBetween(m * (p1x - q1x) + q1y, p1y, p2y);
    }
    if (qVertical) {
        const double m = (p2y - p1y) / (p2x - p1x);
        return StrictlyBetween(q1x, p1x, p2x) && StrictlyBetween(m * (q1x - p1x) + p1y, q1y, q2y);
    }
    const double mp = (p2y - p1y) / (p2x - p1x);
    const double mq = (q2y - q1y) / (q2x - q1x);
    if (std::fabs(mp - mq) < 1e-6)
        return false;
    // Equating the two lines' y values gives x; with neither vertical, an x strictly inside both x
    // ranges lies on both segments. Example: (0,0)-(2,2) against (0,2)-(2,0) gives mp = 1, mq = -1
    // and x = 1.
    const double x = (q1y - p1y - (mq * q1x - mp * p1x)) / (mp - mq);
    return StrictlyBetween(x, p1x, p2x) && StrictlyBetween(x, q1x, q2x);
}

bool SelectCurveAt(COnePage& page, const CDispSet& view, CPoint screenPoint)
{
    // A curve whose pen lies outside 0 to 9 can never be picked here.
    for (int pen = 0; pen <= 9; ++pen) {
        for (auto& c : page.m_curves) {
            if (c->m_nPen == pen && c->HitTest(view, screenPoint)) {
                c->m_bSelected = !c->m_bSelected;
                return true;
            }
        }
    }
    return false;
}

void SelectCurvesInRect(COnePage& page, const CDispSet& view, const CRect& screenRect, bool crossing)
{
    const CRect r = screenRect.Normalized();
    // ToPage reverses Y, so lt receives the larger page y of the two corners.
    const CPoint lt = view.ToPage({r.left, r.top});
    const CPoint rb = view.ToPage({r.right, r.bottom});
    struct Edge { double x1, y1, x2, y2; };
    // Vertical edges first, then horizontal ones.
    const Edge edges[4] = {
        {double(lt.x), double(lt.y), double(lt.x), double(rb.y)},
        {double(rb.x), double(lt.y), double(rb.x), double(rb.y)},
        {double(lt.x), double(lt.y), double(rb.x), double(lt.y)},
        {double(lt.x), double(rb.y), double(rb.x), double(rb.y)},
    };
    for (auto& c : page.m_curves) {
        // Keeps the curve's stored bounds current for a later CalcSelExtents, which reads them.
        c->CalcBounds();
        if (c->IsInside(view, r)) {
            c->m_bSelected = 1;
            continue;
        }
        if (!crossing)
            continue;
        bool hit = false;
        for (size_t i = 0; !hit && i + 1 < c->m_points.size(); ++i) {
            const CPoint a = c->m_points[i];
            const CPoint b = c->m_points[i + 1];
            const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
            if (std::sqrt(dx * dx + dy * dy) < 5)
                continue;
            for (const Edge& e : edges) {
                if (SegmentsCross(a.x, a.y, b.x, b.y, e.x1, e.y1, e.x2, e.y2)) {
                    hit = true;
                    break;
                }
            }
        }
        if (hit)
            c->m_bSelected = 1;
    }
}

} // namespace brontel
