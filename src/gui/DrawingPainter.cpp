/*
 * Paints one frame of a page into a given QPainter: a background fill, then the paper outline,
 * grid lines and grid labels that PageFrameOf works out in screen pixels, then the curves.
 * PaintCurves asks the page's view index for the chunks that reach the visible page box, joins
 * chunks that go on from one another into one polyline, drops points that land on the pixel of the
 * point before, and draws each polyline with its curve's dash style. Selected curves also get
 * small square marks at their vertices and segment midpoints, collected over the whole frame and
 * drawn last with a solid pen. The scratch vectors and the point count live in the painter and are
 * reused across frames.
 */
#include "gui/DrawingPainter.h"

#include "centre/DrawingRules.h"

#include <QPainter>

namespace brontel::gui {

namespace {

QColor ColorOf(uint32_t rgb)
{
    // The colour is packed as 0xRRGGBB and anything above bit 23 is ignored; for example,
    // 0x00FF8000 gives red 255, green 128 and blue 0.
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

Qt::PenStyle PenStyleOf(int lineStyle)
{
    // Style codes: 0 solid, 2 dotted, 3 dash-dot, 4 dash-dot-dot. Every other value, 1 and
    // negative numbers included, is dashed.
    switch (lineStyle) {
    case 0: return Qt::SolidLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::DashLine;
    }
}

// A rectangle outline given GDI-style (right and bottom exclusive).
QRect OutlineOf(const CRect& r)
{
    // A GDI rectangle from left 10 to right 20 covers pixels 10..19. Width 9 here makes the
    // outline run from 10 to 19. The max(0, ...) keeps an empty rectangle from getting a negative
    // size.
    const CRect n = r.Normalized();
    return QRect(n.left, n.top, std::max(0, n.right - n.left - 1), std::max(0, n.bottom - n.top - 1));
}

// The vertex mark of a selected curve: the outline from (x-3, y-3) to (x+3, y+3).
QRect MarkAt(QPoint p)
{
    return QRect(p.x() - 3, p.y() - 3, 5, 5);
}

QPoint Screen(const CDispSet& v, CPoint p)
{
    const CPoint s = v.ToScreen(p);
    return {s.x, s.y};
}

} // namespace

void DrawingPainter::Paint(QPainter& painter, QSize size, const COnePage* page, const CPageViewIndex& index,
                           const CDispSet& view, int paperLenMm)
{
    // This is reset before the null-page return, so an empty frame reports 0 points.
    m_lastPoints = 0;
    // With antialiasing off, a 1-pixel cosmetic line touches whole pixels only, so skipping a
    // point on the same pixel as the one before changes nothing in the image.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), size), ColorOf(view.m_crBack));
    if (!page)
        return;
    const PageFrame frame = PageFrameOf(view, page->m_nMaxX, paperLenMm, size.width(), size.height());
    const QColor paper = ColorOf(view.m_crPaper);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(paper, 0));
    painter.drawRect(OutlineOf(frame.outline));

    painter.setPen(QPen(QColor(20, 60, 60), 0));
    for (const GridLine& l : frame.lines)
        painter.drawLine(l.from.x, l.from.y, l.to.x, l.to.y);
    painter.setPen(QPen(paper, 0));
    // drawText places text on its baseline, while a grid label gives its top-left corner, so each
    // label is moved down by the font's ascent.
    const int ascent = painter.fontMetrics().ascent();
    for (const GridLabel& l : frame.labels)
        painter.drawText(l.topLeft.x, l.topLeft.y + ascent, QString::fromLatin1(l.text.c_str()));

    // The curves are painted after the grid, so they lie over it.
    PaintCurves(painter, size, *page, index, view);
}

void DrawingPainter::PaintCurves(QPainter& painter, QSize size, const COnePage& page, const CPageViewIndex& index,
                                 const CDispSet& view)
{
    // The vertex marks reach 3 pixels beyond their point.
    index.Query(VisiblePageBox(view, size.width(), size.height(), 4), m_visible);
    // m_visible holds chunk ids in the order Query returns them. A chunk can only join the chunk
    // directly before it in that order.
    const auto& chunks = index.Chunks();
    QPen pen(ColorOf(view.m_crCurve), 0, Qt::SolidLine);
    painter.setPen(pen);
    m_marks.clear();

    // A polyline left with fewer than 2 points, such as a whole chunk that falls on one pixel, is
    // dropped without being drawn. The pen is set again only when the dash style changes.
    // m_lastPoints counts only the points actually drawn.
    const auto flush = [&](int lineStyle) {
        if (m_poly.size() >= 2) {
            if (PenStyleOf(lineStyle) != pen.style()) {
                pen.setStyle(PenStyleOf(lineStyle));
                painter.setPen(pen);
            }
            painter.drawPolyline(m_poly.data(), int(m_poly.size()));
            m_lastPoints += m_poly.size();
        }
        m_poly.clear();
    };

    const CPageViewIndex::Chunk* prev = nullptr;
    for (uint32_t id : m_visible) {
        const CPageViewIndex::Chunk& ch = chunks[id];
        // A curve index past the page's list ends the whole loop, while a chunk that runs past its
        // curve's points skips only that chunk.
        if (ch.curve >= page.m_curves.size())
            break;  // stale index: the caller rebuilds it
        const CCurve& curve = *page.m_curves[ch.curve];
        if (size_t(ch.first) + ch.count > curve.m_points.size())
            continue;
        // A chunk that goes on from the one before joins its polyline, so a
        // curve on screen is one polyline (and one dash pattern).
        const bool joins = prev && prev->curve == ch.curve && prev->first + prev->count - 1 == ch.first;
        // Example: the previous chunk had first 0 and count 50, so its last point is index 49. A
        // next chunk of the same curve with first 49 joins it, and its point 49 is not added again
        // (i starts at 1). Any other chunk first draws the pending polyline in the previous
        // curve's style.
        if (!joins && prev)
            flush(page.m_curves[prev->curve]->m_nLineStyle);
        const CPoint* pts = curve.m_points.data() + ch.first;
        for (uint32_t i = joins ? 1 : 0; i < ch.count; ++i) {
            const QPoint s = Screen(view, pts[i]);
            // Consecutive points that map to one screen pixel give a single polyline entry, so
            // many page points on one pixel cost one point.
            if (m_poly.empty() || m_poly.back() != s)
                m_poly.push_back(s);
        }
        // Marks go on every vertex and on the midpoint of every segment. A mark on the same pixel
        // as the vertex before it is skipped, and last starts at INT_MIN so the first vertex is
        // always marked.
        if (curve.m_bSelected) {
            QPoint last(INT_MIN, INT_MIN);
            for (uint32_t i = 0; i < ch.count; ++i) {
                const QPoint s = Screen(view, pts[i]);
                if (s != last)
                    m_marks.push_back(MarkAt(s));
                last = s;
                if (i + 1 < ch.count) {
                    // The sum is taken in 64 bits because two coordinates near the int32 limit,
                    // such as 2,000,000,000 each, would overflow when added in 32 bits.
                    const CPoint m {int32_t((int64_t(pts[i].x) + pts[i + 1].x) / 2),
                                    int32_t((int64_t(pts[i].y) + pts[i + 1].y) / 2)};
                    const QPoint sm = Screen(view, m);
                    if (sm != last)
                        m_marks.push_back(MarkAt(sm));
                }
            }
        }
        prev = &ch;
    }
    // The loop leaves the last polyline pending, so it is drawn here.
    if (prev)
        flush(page.m_curves[prev->curve]->m_nLineStyle);
    if (!m_marks.empty()) {
        // Marks are always drawn solid, even on a dashed curve.
        pen.setStyle(Qt::SolidLine);
        painter.setPen(pen);
        painter.drawRects(m_marks.data(), int(m_marks.size()));
    }
}

} // namespace brontel::gui
