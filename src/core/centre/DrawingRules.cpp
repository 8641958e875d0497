#include "centre/DrawingRules.h"

#include "platform/Numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace brontel {

int ShownPageIndex(int requested, size_t jobCount)
{
    if (requested < 0 || jobCount == 0 || size_t(requested) >= jobCount)
        return 0;
    return requested;
}

void FitView(CDispSet& view, int viewHeight, int paperLenMm)
{
    view.m_nHeight = viewHeight;
    view.m_nOffX = 0;
    view.m_nOffY = 0;
    view.m_dScale = (viewHeight - 60) / (paperLenMm * 40.0);
}

void ZoomIn(CDispSet& view)
{
    view.m_dScale *= 2;
}

bool ZoomOut(CDispSet& view)
{
    if (!(view.m_dScale > 0.001))
        return false;
    view.m_nOffX /= 2;
    view.m_nOffY /= 2;
    view.m_dScale *= 0.5;
    return true;
}

bool PanStep(CDispSet& view, int command)
{
    switch (command) {
    case kCmdPanLeft: view.m_nOffX += 80; return true;
    case kCmdPanRight: view.m_nOffX -= 80; return true;
    case kCmdPanUp: view.m_nOffY += 80; return true;
    case kCmdPanDown: view.m_nOffY -= 80; return true;
    default: return false;
    }
}

void PanDrag(CDispSet& view, CPoint last, CPoint now)
{
    view.m_nOffX += last.x - now.x;
    view.m_nOffY += last.y - now.y;
}

void WheelZoom(CDispSet& view, CPoint c, bool forward)
{
    const CPoint p = view.ToPage(c);
    view.m_dScale *= forward ? 1.25 : 0.8;
    const CPoint n = view.ToScreen(p);
    view.m_nOffX += n.x - c.x;
    view.m_nOffY += n.y - c.y;
}

int GridStepMm(double scale)
{
    if (scale < 0.005)
        return 500;
    if (scale < 0.01)
        return 200;
    if (scale < 0.02)
        return 100;
    if (scale < 0.05)
        return 50;
    if (scale < 0.1)
        return 20;
    return 10;
}

PageBox VisiblePageBox(const CDispSet& view, int width, int height, int marginPx)
{
    // The inverse transform of the screen's corners, widened by a margin and
    // one unit for the truncation.
    const CPoint lt = view.ToPage({-marginPx, -marginPx});
    const CPoint rb = view.ToPage({width + marginPx, height + marginPx});
    return {std::min(lt.x, rb.x) - 1, std::min(lt.y, rb.y) - 1, std::max(lt.x, rb.x) + 1, std::max(lt.y, rb.y) + 1};
}

namespace {

std::string Label(int mm)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03d", mm);
    return text;
}

} // namespace

PageFrame PageFrameOf(const CDispSet& view, int pageMaxX, int paperLenMm, int width, int height)
{
    PageFrame f;
    const int paperY = ClampToInt(int64_t(paperLenMm) * 40);
    const CPoint o = view.ToScreen({0, 0});
    const CPoint e = view.ToScreen({pageMaxX, paperY});
    f.outline = {o.x - 4, e.y - 4, e.x + 4, o.y + 4};

    const int step = GridStepMm(view.m_dScale) * 40;
    f.labels.push_back({{o.x - 12, o.y + 6}, "0"});
    // Labels stand up to 36 pixels left of their line and about 20 below it;
    // lines and labels further away cannot show.
    const PageBox seen = VisiblePageBox(view, width, height, 64);

    const int nX = pageMaxX / step;
    const int kx0 = std::max(1, int(std::floor(double(seen.minX) / step)));
    const int kx1 = std::min(nX, int(std::ceil(double(seen.maxX) / step)));
    for (int k = kx0; k <= kx1; ++k) {
        const int x = ClampToInt(int64_t(k) * step);
        const CPoint a = view.ToScreen({x, 0});
        const CPoint b = view.ToScreen({x, paperY});
        f.labels.push_back({{a.x - 12, a.y + 6}, Label(k * (step / 40))});
        f.lines.push_back({a, b});
    }
    const int nY = TruncToInt(paperLenMm * 40.0 / step);
    const int ky0 = std::max(1, int(std::floor(double(seen.minY) / step)));
    const int ky1 = std::min(nY, int(std::ceil(double(seen.maxY) / step)));
    for (int k = ky0; k <= ky1; ++k) {
        const int y = ClampToInt(int64_t(k) * step);
        const CPoint a = view.ToScreen({0, y});
        const CPoint b = view.ToScreen({pageMaxX, y});
        f.labels.push_back({{a.x - 36, a.y - 8}, Label(k * (step / 40))});
        f.lines.push_back({a, b});
    }
    return f;
}

bool IsDragSelection(CPoint down, CPoint up)
{
    const CRect r = CRect {down.x, down.y, up.x, up.y}.Normalized();
    return r.right - r.left > 10 || r.bottom - r.top > 10;
}

bool IsCrossingSelection(CPoint down, CPoint up)
{
    return down.x < up.x;
}

void SelectOnRelease(CBrontelDoc& doc, int index, const CDispSet& view, CPoint down, CPoint up, bool keep)
{
    if (!keep)
        doc.ClearCurveSelection(index);
    if (IsDragSelection(down, up))
        doc.SelectCurvesInRect(index, view, CRect {down.x, down.y, up.x, up.y}.Normalized(),
                               IsCrossingSelection(down, up));
    else
        doc.SelectCurveAt(index, view, up);
}

bool RightReleaseOpensMenu(CPoint press, CPoint release)
{
    return press == release;
}

CursorAnswer CursorRule(const COnePage& page, const CDispSet& view, CPoint screenPoint, const CursorInput& in)
{
    if (page.m_bSelValid && in.enableCurveMove) {
        if (in.moveMode && in.leftDown && !in.ctrl)
            return {true, true};
        const CPoint p = view.ToPage(screenPoint);
        const bool over = page.m_nSelMinX < p.x && p.x < page.m_nSelMaxX && page.m_nSelMinY < p.y &&
                          p.y < page.m_nSelMaxY;
        if (over && !in.ctrl)
            return {true, true};
        return {false, false};
    }
    // Nothing selected to move: move mode ends here too, or a press would
    // keep the old selection and drag nothing.
    return {false, in.rightDown};
}

bool MoveSelection(COnePage& page, int dx, int dy)
{
    page.MoveSelected(dx, dy);
    page.CalcSelExtents();
    bool pushed = false;
    if (page.m_bSelValid && (page.m_nSelMinX < 0 || page.m_nSelMinY < 0)) {
        const int cx = page.m_nSelMinX < 0 ? -page.m_nSelMinX : 0;
        const int cy = page.m_nSelMinY < 0 ? -page.m_nSelMinY : 0;
        page.MoveSelected(cx, cy);
        page.CalcSelExtents();
        pushed = true;
    }
    page.CalcExtents();
    return pushed;
}

std::optional<CRect> ProgressBandRect(const CBrontelDoc& doc, int shownIndex, int done, const MachineParams& mp,
                                      const CDispSet& view, int paperLenMm)
{
    int printing = -1;
    for (size_t i = 0; i < doc.Count(); ++i) {
        if (doc.Pages()[i]->m_nState == JOB_PRINTING) {
            printing = int(i);
            break;
        }
    }
    if (printing < 0 || printing != shownIndex || done < 0)
        return std::nullopt;
    const COnePage& job = *doc.Pages()[size_t(printing)];
    const bool bothHeads = mp.byHeadSelect == 0;
    const auto bandX = [&](int n) -> int64_t {
        if (!bothHeads)
            return TruncToInt((n + 1) * 25.0 * 0.5 * 40.0);
        return TruncToInt((300 - int(mp.byHeadOverlap)) * (n + 1) * 25.0 / 300.0 * 40.0);
    };
    const int64_t start = int64_t(job.m_nStartMm) * 40;
    const CPoint a = view.ToScreen({ClampToInt(start + bandX(done - 1)), 0});
    const CPoint b = view.ToScreen({ClampToInt(start + bandX(done)), ClampToInt(int64_t(paperLenMm) * 40)});
    return CRect {a.x, a.y, b.x, b.y};
}

} // namespace brontel
