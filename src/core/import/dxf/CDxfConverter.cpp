#include "import/dxf/CDxfConverter.h"

#include "import/dxf/DxfTextHpgl.h"
#include "platform/Numeric.h"

#include <cmath>

namespace brontel {

namespace {
constexpr double kPi = 3.14159265359;
}

CDxfConverter::CDxfConverter(const CDrawing& drawing, int dxfUnit, const DxfConvertLimits& limits)
    : m_drawing(drawing), m_k(dxfUnit), m_limits(limits)
{
}

DxfConvertResult CDxfConverter::Convert(COnePage& page, std::string& hpglText)
{
    m_pPage = &page;
    m_pText = &hpglText;
    m_nVisits = 0;
    m_nPoints = 0;
    m_nCurves = 0;
    m_bOutOfRange = false;
    const bool done = ConvertList(m_drawing.FirstEntity(), 0);
    if (m_bOutOfRange)
        return DxfConvertResult::CoordinateRange;
    return done ? DxfConvertResult::Ok : DxfConvertResult::TooLarge;
}

bool CDxfConverter::ConvertList(const DxfEntity* e, int depth)
{
    for (; e; e = CDrawing::Next(*e)) {
        if (!ConvertEntity(*e, depth) || m_bOutOfRange)
            return false;
    }
    return true;
}

bool CDxfConverter::ConvertEntity(const DxfEntity& e, int depth)
{
    if (++m_nVisits > m_limits.m_nMaxVisits)
        return false;
    if (e.m_bDeleted)
        return true;
    if (e.m_kind != DxfKind::Text && IsSwitchedOff(e))
        return true;
    switch (e.m_kind) {
    case DxfKind::Line: return AddLine(e.Body<DxfLine>());
    case DxfKind::Circle: return AddCircle(e.Body<DxfCircle>());
    case DxfKind::Polyline: return AddPolyline(e.Body<DxfPolyline>());
    case DxfKind::Text: return AddText(e.Body<DxfText>());
    // The insertion point, scale and rotation are not applied: block
    // entities appear at their own coordinates.
    case DxfKind::Insert: return ExpandBlock(e.Body<DxfInsert>().m_block, depth);
    case DxfKind::Dimension: return ExpandBlock(e.Body<DxfDimension>().m_block, depth);
    default: return true;
    }
}

bool CDxfConverter::ExpandBlock(DxfHandle block, int depth)
{
    if (depth >= kMaxInsertDepth)
        return true;
    const DxfBlock* b = m_drawing.FindBlock(block);
    return b ? ConvertList(b->m_pFirst, depth + 1) : true;
}

// An entity with a colour of its own on a switched-off layer is hidden; one
// drawn by layer (256) or by block (0) is still drawn.
bool CDxfConverter::IsSwitchedOff(const DxfEntity& e) const
{
    const DxfLayer* layer = m_drawing.FindLayer(e.m_layer);
    return layer && e.m_nColour != 0 && e.m_nColour != kDxfColourByLayer && layer->IsOff();
}

// A value beyond the 32-bit range (1e308, say) would be clamped and the
// drawing bent out of shape; it is refused instead, as is the lowest value,
// whose distance to anything above it does not fit 32 bits.
CPoint CDxfConverter::Scaled(double x, double y)
{
    const double sx = m_k * x;
    const double sy = m_k * y;
    if (!(sx > -2147483648.0 && sx < 2147483648.0 && sy > -2147483648.0 && sy < 2147483648.0))
        m_bOutOfRange = true;
    return {TruncToInt(sx), TruncToInt(sy)};
}

CCurve* CDxfConverter::NewCurve(size_t points)
{
    if (points > m_limits.m_nMaxPoints - m_nPoints || m_nCurves >= m_limits.m_nMaxCurves)
        return nullptr;
    m_nPoints += points;
    ++m_nCurves;
    CCurve& c = m_pPage->AddCurve();
    c.m_points.reserve(points);
    return &c;
}

bool CDxfConverter::AddLine(const DxfLine& line)
{
    CCurve* c = NewCurve(2);
    if (!c)
        return false;
    c->m_points.push_back(Scaled(line.m_start.x, line.m_start.y));
    c->m_points.push_back(Scaled(line.m_end.x, line.m_end.y));
    return true;
}

// One segment per millimetre of circumference, at least 8.
bool CDxfConverter::AddCircle(const DxfCircle& circle)
{
    const double r = circle.m_radius;
    const double segments = r * 6.28318530718 * m_k / 40;
    size_t n = 8;
    if (segments >= 8) {  // false for NaN too
        if (segments >= static_cast<double>(m_limits.m_nMaxPoints))
            return false;
        n = static_cast<size_t>(segments);
    }
    CCurve* c = NewCurve(n + 1);
    if (!c)
        return false;
    const double cx = circle.m_centre.x;
    const double cy = circle.m_centre.y;
    for (size_t i = 0; i < n; ++i) {
        const double a = 2 * kPi * static_cast<double>(i) / static_cast<double>(n);
        c->m_points.push_back(Scaled(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    // With the rounded pi the angle 2*pi*n/n is not exactly a full turn, and
    // truncation can then put the last point a unit off the first; the
    // circle is closed exactly instead.
    c->m_points.push_back(c->m_points.front());
    return true;
}

bool CDxfConverter::AddPolyline(const DxfPolyline& polyline)
{
    const auto vertices = polyline.Vertices();
    if (vertices.empty())
        return true;
    const bool closed = (polyline.m_nFlags & 1) != 0;
    CCurve* c = NewCurve(vertices.size() + (closed ? 1 : 0));
    if (!c)
        return false;
    for (const DxfVertex& v : vertices)
        c->m_points.push_back(Scaled(v.x, v.y));
    if (closed)
        c->m_points.push_back(c->m_points.front());
    return true;
}

bool CDxfConverter::AddText(const DxfText& text)
{
    const CPoint at = Scaled(text.m_insert.x, text.m_insert.y);
    AppendDxfTextHpgl(*m_pText, at.x, at.y, text.m_rotation, text.Text());
    return m_pText->size() <= m_limits.m_nMaxTextBytes;
}

} // namespace brontel
