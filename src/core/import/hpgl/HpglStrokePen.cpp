#include "import/hpgl/HpglStrokePen.h"

#include <limits>

namespace brontel {

void HpglStrokePen::StrokeMoveTo(CPoint p)
{
    m_ptCurrent = p;
    // Any point other than p will do; it forces the next piece to start a new run.
    const bool atMax = p.x == std::numeric_limits<int32_t>::max();
    m_ptLastDrawn = {atMax ? p.x - 1 : p.x + 1, p.y};
}

void HpglStrokePen::StrokeLineTo(CPoint p)
{
    // A new run records two points (its Move and p), a continued one only p.
    const bool newRun = m_ptLastDrawn != m_ptCurrent || m_ptCurrent.x <= 0 || m_ptCurrent.y <= 0 || m_ops.Empty() ||
                        m_ops.LastKind() != HpglOpKind::Draw;
    const size_t cost = newRun ? 2 : 1;
    if (m_bOverflowed || cost > m_nBudget) {
        m_bOverflowed = true;
        return;
    }
    m_nBudget -= cost;
    if (newRun) {
        m_ops.AddMove(m_ptCurrent);
        m_ops.AddDraw(0);
    }
    m_ops.AppendPoint(p);
    m_ptCurrent = p;
    m_ptLastDrawn = p;
}

} // namespace brontel
