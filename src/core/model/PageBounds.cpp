#include "model/PageBounds.h"

#include <algorithm>
#include <limits>

namespace brontel {

std::string PageSpanProblem(const COnePage& page)
{
    int64_t minX = std::numeric_limits<int64_t>::max(), maxX = std::numeric_limits<int64_t>::min();
    int64_t minY = minX, maxY = maxX;
    for (const auto& curve : page.m_curves) {
        for (const CPoint& p : curve->m_points) {
            minX = std::min<int64_t>(minX, p.x);
            maxX = std::max<int64_t>(maxX, p.x);
            minY = std::min<int64_t>(minY, p.y);
            maxY = std::max<int64_t>(maxY, p.y);
        }
    }
    if (minX > maxX)
        return {};
    const int64_t span = std::max(maxX - minX, maxY - minY);
    if (span <= kMaxPageSpan)
        return {};
    // In millimetres, rounded up, so a drawing just over the bound never
    // reads as exactly on it.
    return "the drawing spans " + std::to_string((span + 39) / 40) + " mm, more than the " +
           std::to_string(kMaxPageSpan / 40000) + " m a page may";
}

} // namespace brontel
