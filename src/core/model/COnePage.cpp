/*
 * Holds a page's curves through owning pointers and applies page-wide edits by looping over them,
 * mostly delegating to each CCurve. The stored page extents act as a cache: CalcExtents rebuilds
 * every curve's bounds and merges them, and most other edits leave them stale until it runs again.
 * Each curve's selection flag is the state that CalcSelExtents, DeleteSelected and MoveSelected
 * read. CalcSelExtents takes the curves' stored bounds as they are, so it needs them fresh.
 */
#include "model/COnePage.h"

#include "platform/Numeric.h"

#include <algorithm>
#include <ctime>

namespace brontel {

COnePage::COnePage()
    : m_tAdded(static_cast<int64_t>(std::time(nullptr)))
{
}

CCurve& COnePage::AddCurve()
{
    // The reference stays valid after later push_backs, because the vector relocates only the
    // owning pointers, never the curve itself.
    m_curves.push_back(std::make_unique<CCurve>());
    return *m_curves.back();
}

size_t COnePage::PointCount() const
{
    size_t n = 0;
    for (const auto& c : m_curves)
        n += c->m_points.size();
    return n;
}

void COnePage::CalcExtents()
{
    if (m_curves.empty()) {
        m_nMaxX = m_nMinX = m_nMaxY = m_nMinY = 0;
        return;
    }
    bool first = true;
    for (const auto& c : m_curves) {
        c->CalcBounds();
        // CalcBounds leaves an empty curve's old bounds in place, so they must not enter the
        // merge.
        if (c->m_points.empty())
            continue;
        if (first) {
            m_nMinX = c->m_nMinX; m_nMaxX = c->m_nMaxX;
            m_nMinY = c->m_nMinY; m_nMaxY = c->m_nMaxY;
            first = false;
            continue;
        }
        m_nMinX = std::min(m_nMinX, c->m_nMinX);
        m_nMaxX = std::max(m_nMaxX, c->m_nMaxX);
        m_nMinY = std::min(m_nMinY, c->m_nMinY);
        m_nMaxY = std::max(m_nMaxY, c->m_nMaxY);
    }
    if (first)
        m_nMaxX = m_nMinX = m_nMaxY = m_nMinY = 0;
}

void COnePage::CalcSelExtents()
{
    m_bSelValid = 0;
    for (const auto& c : m_curves) {
        if (!c->m_bSelected)
            continue;
        if (!m_bSelValid) {
            m_nSelMinX = c->m_nMinX; m_nSelMaxX = c->m_nMaxX;
            m_nSelMinY = c->m_nMinY; m_nSelMaxY = c->m_nMaxY;
            m_bSelValid = 1;
            continue;
        }
        m_nSelMinX = std::min(m_nSelMinX, c->m_nMinX);
        m_nSelMaxX = std::max(m_nSelMaxX, c->m_nMaxX);
        m_nSelMinY = std::min(m_nSelMinY, c->m_nMinY);
        m_nSelMaxY = std::max(m_nSelMaxY, c->m_nMaxY);
    }
}

// m_nCopies, m_nState, m_tAdded, m_bChecked and the selection extents keep the destination's
// values; each curve's selection flag is copied with it.
void COnePage::CopyFrom(const COnePage& src)
{
    m_strFile = src.m_strFile;
    m_nMaxX = src.m_nMaxX;
    m_nMinX = src.m_nMinX;
    m_nMaxY = src.m_nMaxY;
    m_nMinY = src.m_nMinY;
    m_nStartMm = src.m_nStartMm;
    m_curves.reserve(m_curves.size() + src.m_curves.size());
    for (const auto& c : src.m_curves) {
        auto copy = std::make_unique<CCurve>();
        copy->CopyFrom(*c);
        m_curves.push_back(std::move(copy));
    }
}

void COnePage::RemoveAllCurves()
{
    m_curves.clear();
}

void COnePage::Clean()
{
    // Duplicates go first: a zero-length step gives atan2(0, 0) = 0, which the collinear pass
    // would compare as if it were a real direction.
    for (auto& c : m_curves) {
        c->RemoveDuplicatePoints();
        c->RemoveCollinearPoints();
    }
    std::erase_if(m_curves, [](const auto& c) { return c->m_points.size() <= 1; });
}

// Example: A ending at (5,5) and B starting at (5,5) with the same pen become A followed by all of
// B, and the next curve is tried against the longer A; the joint vertex appears twice, and A's
// line style and bounds stay.
void COnePage::JoinContiguous()
{
    if (m_curves.size() < 2)
        return;
    // Pairwise walk (k, k+1); a joined successor is consumed and k is tried
    // again against the next one. Done in one pass into a new array.
    std::vector<std::unique_ptr<CCurve>> out;
    out.reserve(m_curves.size());
    for (auto& c : m_curves) {
        if (!out.empty()) {
            CCurve& k = *out.back();
            if (k.m_nPen == c->m_nPen && !k.m_points.empty() && !c->m_points.empty()
                && k.m_points.back() == c->m_points.front()) {
                k.m_points.insert(k.m_points.end(), c->m_points.begin(), c->m_points.end());
                // c keeps ownership of the consumed curve, which is freed when the old array is
                // replaced below.
                continue;
            }
        }
        out.push_back(std::move(c));
    }
    m_curves = std::move(out);
}

void COnePage::SplitToSegments()
{
    std::vector<std::unique_ptr<CCurve>> out;
    size_t total = 0;
    // A curve of n > 1 points yields n - 1 two-point curves (4 points give 3), so total is the
    // exact output size; each segment inherits the whole curve's bounds.
    for (const auto& c : m_curves)
        total += c->m_points.size() > 1 ? c->m_points.size() - 1 : 0;
    out.reserve(total);
    for (auto& c : m_curves) {
        const size_t n = c->m_points.size();
        if (n <= 1)
            continue;
        if (n == 2) {
            out.push_back(std::move(c));
            continue;
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            auto seg = std::make_unique<CCurve>();
            seg->m_bSelected = c->m_bSelected;
            seg->m_nPen = c->m_nPen;
            seg->m_nLineStyle = c->m_nLineStyle;
            seg->m_nMinX = c->m_nMinX; seg->m_nMaxX = c->m_nMaxX;
            seg->m_nMinY = c->m_nMinY; seg->m_nMaxY = c->m_nMaxY;
            seg->m_points = {c->m_points[i], c->m_points[i + 1]};
            out.push_back(std::move(seg));
        }
    }
    m_curves = std::move(out);
}

void COnePage::DeleteSelected()
{
    std::erase_if(m_curves, [](const auto& c) { return c->m_bSelected != 0; });
}

void COnePage::ClearSelection()
{
    for (auto& c : m_curves)
        c->m_bSelected = 0;
}

void COnePage::MoveSelected(int dx, int dy)
{
    for (auto& c : m_curves)
        if (c->m_bSelected)
            c->Offset(dx, dy);
}

void COnePage::Scale(double f)
{
    for (auto& c : m_curves)
        c->Scale(f);
}

void COnePage::ApplyCalibration(uint16_t wXCalib, uint16_t wYCalib)
{
    for (auto& c : m_curves)
        c->ApplyCalibration(wXCalib, wYCalib);
}

void COnePage::ApplyStartPos()
{
    if (m_curves.empty())
        return;
    // 40 plotter units per millimetre, moved back: a start of 25 mm gives dx = -1000.
    const int dx = TruncToInt(m_nStartMm * -40.0);
    for (auto& c : m_curves)
        c->Offset(dx, 0);
    // Only the maximum X follows the shift, wrapping like Offset; the minimum X stays as stored.
    m_nMaxX = static_cast<int>(static_cast<uint32_t>(m_nMaxX) + static_cast<uint32_t>(dx));
}

void COnePage::AddTestBars()
{
    // The drawing moves 1000 units along X, clearing x 0 to 1000 where the bars go.
    for (auto& c : m_curves)
        c->Offset(1000, 0);
    m_curves.reserve(m_curves.size() + 40 * 35);
    // b takes 40 values (0 to 7800 by 200), each a band of 35 lines at y = b to b + 34: 1400
    // curves, as reserved, with bounds left at zero.
    for (int b = 0; b <= 7800; b += 200) {
        for (int i = 0; i < 35; ++i) {
            CCurve& bar = AddCurve();
            bar.m_nPen = 1;
            bar.m_points = {{0, b + i}, {1000, b + i}};
        }
    }
}

} // namespace brontel
