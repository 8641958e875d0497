// Page-level layout operations of COnePage.
#include "model/COnePage.h"

namespace brontel {

void COnePage::Normalize()
{
    if (m_curves.empty())
        return;
    CalcExtents();
    if (m_nMinX != 0) {
        for (auto& c : m_curves)
            c->Offset(-m_nMinX, 0);
        m_nMaxX -= m_nMinX;
        m_nMinX = 0;
    }
    // A drawing lying entirely at positive Y keeps its distance from the paper edge.
    if (m_nMinY < 0) {
        for (auto& c : m_curves)
            c->Offset(0, -m_nMinY);
        m_nMaxY -= m_nMinY;
        m_nMinY = 0;
    }
}

void COnePage::MoveToOrigin()
{
    if (m_curves.empty())
        return;
    CalcExtents();
    for (auto& c : m_curves)
        c->Offset(-m_nMinX, -m_nMinY);
    m_nMaxX -= m_nMinX;
    m_nMaxY -= m_nMinY;
    m_nMinX = 0;
    m_nMinY = 0;
}

} // namespace brontel
