#pragma once
// Picking curves with the mouse: by point (toggle) and by rectangle.
#include "model/CDispSet.h"
#include "model/COnePage.h"

namespace brontel {

// Toggles the selection of the first curve hit, searching pens 0..9 in order
// and the curves of each pen in page order. Returns true when one was toggled.
bool SelectCurveAt(COnePage& page, const CDispSet& view, CPoint screenPoint);

// Selects the curves inside the screen rectangle, and with `crossing` also
// those with a segment (of at least 5 units) that crosses one of its edges.
// Never deselects.
void SelectCurvesInRect(COnePage& page, const CDispSet& view, const CRect& screenRect, bool crossing);

// Proper intersection of two segments in page units: touching at an end
// point does not count.
bool SegmentsCross(double p1x, double p1y, double p2x, double p2y,
                   double q1x, double q1y, double q2x, double q2y);

} // namespace brontel
