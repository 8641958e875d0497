/*
 * Converts page units to screen pixels and back; ToPage solves ToScreen's two equations for the
 * page point.
 */
#include "model/CDispSet.h"

#include "platform/Numeric.h"

namespace brontel {

CPoint CDispSet::ToScreen(CPoint p) const
{
    // At the default scale 0.01 with zero offsets, page x 1000 lands at pixel 60.
    return {TruncToInt(p.x * m_dScale + 50 - m_nOffX),
            TruncToInt(m_nHeight - p.y * m_dScale - 30 - m_nOffY)};
}

CPoint CDispSet::ToPage(CPoint s) const
{
    return {TruncToInt((static_cast<double>(m_nOffX) + s.x - 50) / m_dScale),
            TruncToInt((static_cast<double>(m_nHeight) - m_nOffY - s.y - 30) / m_dScale)};
}

} // namespace brontel
