#pragma once
#include "model/Geometry.h"

#include <cstdint>
#include <vector>

namespace brontel {

class CDispSet;

// One polyline of a page, in plotter units. The bounding box is valid after
// CalcBounds; Offset keeps it in step, every other point edit leaves it stale.
class CCurve {
public:
    std::vector<CPoint> m_points;  // vertices in drawing order; owned by the curve
    int m_bSelected = 0;           // selected in the drawing view; never stored
    int m_nLineStyle = 0;          // 0 solid, non-zero dashed
    int m_nPen = 1;
    int m_nMinX = 0;
    int m_nMaxX = 0;
    int m_nMinY = 0;
    int m_nMaxY = 0;

    void CalcBounds();
    void Offset(int dx, int dy);
    void Scale(double f);
    void FlipY(int h);
    // kx, ky: the length calibrations wXCalib and wYCalib (10000 = exact).
    void ApplyCalibration(uint16_t kx, uint16_t ky);
    void RemoveDuplicatePoints();
    void RemoveCollinearPoints();
    void CopyFrom(const CCurve& src);

    // Screen-space tests through the view transform.
    bool IsInside(const CDispSet& view, const CRect& rect) const;
    bool HitTest(const CDispSet& view, CPoint screenPoint) const;
};

} // namespace brontel
