#include "import/font/GlyphPlacement.h"

#include "platform/Numeric.h"

#include <cmath>

namespace brontel {

GlyphPlacement::GlyphPlacement(CPoint ref, double heightCm, double directionDeg, int64_t fullHeight)
    : m_ref(ref)
    , m_fullHeight(static_cast<double>(fullHeight))
{
    const double d = directionDeg * kTextPi / 180.0;
    m_sin = std::sin(d);
    m_cos = std::cos(d);
    m_unitsPerPlot = m_fullHeight / (heightCm * 400.0);
}

CPoint GlyphPlacement::Map(int64_t x, int64_t y) const
{
    // Division (not multiplication by the inverse) keeps ties where they were.
    const double lx = static_cast<double>(x);
    const double ly = static_cast<double>(y) - m_fullHeight;
    const int64_t dx = RoundHalfAway((lx * m_cos - ly * m_sin) / m_unitsPerPlot);
    const int64_t dy = RoundHalfAway((lx * m_sin + ly * m_cos) / m_unitsPerPlot);
    return {ClampToInt(m_ref.x + dx), ClampToInt(m_ref.y + dy)};
}

} // namespace brontel
