#pragma once
// The drawing view's paint code, apart from the widget so that a benchmark
// and the tests paint exactly what the view shows into an image of their own.
#include "model/CDispSet.h"
#include "model/COnePage.h"
#include "model/PageViewIndex.h"

#include <QRect>
#include <QSize>

#include <vector>

class QPainter;

namespace brontel::gui {

// Paints a frame: black background, the paper outline, the grid with its
// labels and the page's curves (selected ones with their vertex marks).
// `index` must have been built from `page` as it is now; null page: only the
// background. Only what reaches the `size` rectangle is drawn, and points
// that fall on the pixel of the point before are skipped, which leaves the
// pixels as they are: the cost follows the screen, not the page.
class DrawingPainter {
public:
    void Paint(QPainter& painter, QSize size, const COnePage* page, const CPageViewIndex& index,
               const CDispSet& view, int paperLenMm);

    // Points drawn in the last frame (after culling and merging), for the benchmark.
    size_t LastPointCount() const { return m_lastPoints; }

private:
    void PaintCurves(QPainter& painter, QSize size, const COnePage& page, const CPageViewIndex& index,
                     const CDispSet& view);

    // Reused from frame to frame.
    std::vector<uint32_t> m_visible;
    std::vector<QPoint> m_poly;
    std::vector<QRect> m_marks;
    size_t m_lastPoints = 0;
};

} // namespace brontel::gui
