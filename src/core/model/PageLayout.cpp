// Page-level layout operations of COnePage.
#include "model/COnePage.h"

#include "platform/Numeric.h"

namespace brontel {

namespace {
// Extents move with the points, in the same wrapping 32-bit arithmetic as
// CCurve::Offset: a drawing wider than the coordinate range must not make
// the subtraction undefined.
int WrapSub(int a, int b)
{
    return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
} // namespace

void COnePage::Normalize()
{
    if (m_curves.empty())
        return;
    CalcExtents();
    if (m_nMinX != 0) {
        for (auto& c : m_curves)
            c->Offset(WrapSub(0, m_nMinX), 0);
        m_nMaxX = WrapSub(m_nMaxX, m_nMinX);
        m_nMinX = 0;
    }
    // A drawing lying entirely at positive Y keeps its distance from the paper edge.
    if (m_nMinY < 0) {
        for (auto& c : m_curves)
            c->Offset(0, WrapSub(0, m_nMinY));
        m_nMaxY = WrapSub(m_nMaxY, m_nMinY);
        m_nMinY = 0;
    }
}

void COnePage::MoveToOrigin()
{
    if (m_curves.empty())
        return;
    CalcExtents();
    for (auto& c : m_curves)
        c->Offset(WrapSub(0, m_nMinX), WrapSub(0, m_nMinY));
    m_nMaxX = WrapSub(m_nMaxX, m_nMinX);
    m_nMaxY = WrapSub(m_nMaxY, m_nMinY);
    m_nMinX = 0;
    m_nMinY = 0;
}

void COnePage::Rotate90()
{
    // Uses the stored m_nMaxY: callers keep the extents current.
    const int64_t h = m_nMaxY;
    for (auto& c : m_curves)
        for (CPoint& p : c->m_points)
            p = {ClampToInt(h - p.y), p.x};
    CalcExtents();
}

void COnePage::Mirror()
{
    CalcExtents();
    for (auto& c : m_curves)
        c->FlipY(m_nMaxY);
}

void COnePage::AppendShifted(const COnePage& source)
{
    CalcExtents();
    m_curves.reserve(m_curves.size() + source.m_curves.size());
    for (const auto& c : source.m_curves) {
        auto copy = std::make_unique<CCurve>();
        copy->CopyFrom(*c);
        copy->Offset(m_nMaxX, 0);
        m_curves.push_back(std::move(copy));
    }
}

void COnePage::AddEndDashes()
{
    // Deliberately the stored extents: the merge calls this right after
    // AppendShifted, so the dashes mark the joint, across the width of what
    // was merged before it.
    constexpr int kPitch = 400;  // 10 mm
    constexpr int kDash = 100;   // 2.5 mm
    if (m_nMaxY <= kPitch)
        return;
    const int n = m_nMaxY / kPitch;
    auto dash = [this](int y0, int y1) {
        CCurve& c = AddCurve();
        c.m_nPen = 1;
        c.m_nLineStyle = 0;
        c.m_points = {{m_nMaxX, y0}, {m_nMaxX, y1}};
        c.CalcBounds();
    };
    for (int i = 0; i < n; ++i)
        dash(kPitch * i, kPitch * i + kDash);
    dash(kPitch * n, m_nMaxY);
}

} // namespace brontel
