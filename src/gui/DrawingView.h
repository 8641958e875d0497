#pragma once
// The drawing view: the current job's page on black with the paper outline
// and the millimetre grid; zoom, pan, mouse selection, moving the selected
// curves (when the vendor setting allows it), the context menu's page
// operations and the mark of the band being plotted.
//
// Every rule is the core's (centre/DrawingRules.h, centre/DrawingCommands.h);
// this widget keeps the mouse state, paints and forwards. A frame is painted
// into an off-screen image that paintEvent copies; the rubber band and the
// band mark are drawn over that copy, so moving them repaints no curve.
#include "centre/DrawingCommands.h"
#include "centre/DrawingRules.h"
#include "centre/PlotCentre.h"
#include "gui/DrawingPainter.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QMenu;

namespace brontel::gui {

class DrawingView : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> refreshList;           // the job list view's refill
        std::function<void(int, int)> cursorText;    // the frame's cursor position, plotter units
    };
    DrawingView(PlotCentre& centre, Hooks hooks, QWidget* parent = nullptr);

    void ShowPage(int index);
    int CurrentPage() const { return m_nCurPage; }
    void Redraw();
    void FitCommand();
    void ZoomIn();
    void ZoomOut();
    // 327-330.
    void Pan(int command);
    // A context-menu command (341-346, 1139) on the current job.
    void RunCommand(int id);
    // The plot's progress: marks the band being plotted when the current job
    // is the one plotting. Called by the frame's status refresh while the
    // plotter plots or pauses.
    void OnPlotProgress();

    CDispSet& Disp() { return m_disp; }
    const QImage& Frame() const { return m_frame; }
    QMenu* ContextMenu() const { return m_menu; }
    bool MoveMode() const { return m_bMoveMode; }
    std::optional<CRect> BandMark() const { return m_bandMark; }
    std::optional<QRect> RubberBand() const;
    // The view's own structures, for the benchmark's memory figure.
    const CPageViewIndex& Index() const { return m_index; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    COnePage* Page();
    void Fit();
    void UpdateCursor(CPoint p, Qt::KeyboardModifiers mods);
    void MoveCurves(CPoint p);
    void AfterJobsChanged();
    void SplitX();
    void SplitY();
    int Language() const { return m_centre.Settings().m_nLanguage; }
    void Message(const std::string& text);
    QRegion BandOutlineRegion(const QRect& r) const;

    PlotCentre& m_centre;
    Hooks m_hooks;
    CDispSet m_disp;
    CPageViewIndex m_index;
    DrawingPainter m_painter;
    QImage m_frame;
    QMenu* m_menu = nullptr;

    int m_nCurPage = 0;
    bool m_bLDown = false;
    bool m_bRDown = false;
    CPoint m_ptDown;
    CPoint m_ptRDown;
    CPoint m_ptLast;
    bool m_bMoveMode = false;
    bool m_bMoved = false;
    CPoint m_ptLastPage;
    bool m_rubberShown = false;
    std::optional<CRect> m_bandMark;
};

} // namespace brontel::gui
