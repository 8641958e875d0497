/*
 * Shows the current job's page. ShowPage picks the page index and clears the view index, then Fit
 * and Redraw follow. Redraw paints into the off-screen image m_frame through DrawingPainter,
 * rebuilding the index when it no longer fits the page, then calls update() so that paintEvent
 * copies the image and draws the band mark and rubber band over it. A left press either starts
 * moving selected curves, when UpdateCursor has set move mode from CursorRule, or starts a rubber
 * band that SelectOnRelease turns into a selection. A right drag pans, and a right release that
 * RightReleaseOpensMenu accepts opens the menu. Menu commands change the doc through the core's
 * functions and refill the job list through the refreshList hook.
 */
#include "gui/DrawingView.h"

#include "gui/NumberInputDialog.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace brontel::gui {

namespace {

CPoint Pt(const QPoint& p)
{
    return {p.x(), p.y()};
}

QRect RectOf(CPoint a, CPoint b)
{
    // The result is normalized, so the two corners may come in any order.
    return QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized();
}

// The region a 1-pixel rectangle outline covers: four strips, so that
// moving it repaints no more than its old and new edges.
QRegion OutlineRegion(const QRect& r)
{
    // Each strip is 3 pixels thick and centred on one edge. Example: a rectangle from (10,10) to
    // (20,20) gives a top strip of x 9..21 by y 9..11 and a right strip of x 19..21 by y 9..21.
    QRegion region;
    region += QRect(r.left() - 1, r.top() - 1, r.width() + 2, 3);
    region += QRect(r.left() - 1, r.bottom() - 1, r.width() + 2, 3);
    region += QRect(r.left() - 1, r.top() - 1, 3, r.height() + 2);
    region += QRect(r.right() - 1, r.top() - 1, 3, r.height() + 2);
    return region;
}

} // namespace

DrawingView::DrawingView(PlotCentre& centre, Hooks hooks, QWidget* parent)
    : QWidget(parent), m_centre(centre), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("drawing"));
    // With tracking on, move events arrive with no button held, which keeps the cursor shape and
    // the cursor position text current.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills every pixel it is given, from the image or with black, so Qt does not need
    // to clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(100, 100);

    m_menu = new QMenu(this);
    const std::pair<int, QString> items[] = {
        {kCmdSelectAll, tr("全选")},
        {kCmdRotate, tr("旋转90度")},
        {kCmdSplitX, tr("(X向)进纸方向手动分页")},
        {kCmdSplitY, tr("(Y向)纸宽方向手动分页")},
        {kCmdToLowerLeft, tr("图形平移至左下角")},
        {kCmdDeleteLines, tr("删除线条\tDEL")},
        {kCmdMirror, tr("图形镜像")},
    };
    // Each action carries its command id as data, and triggering it calls RunCommand with that id.
    for (const auto& [id, caption] : items) {
        QAction* action = m_menu->addAction(caption);
        action->setData(id);
        const int command = id;
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
}

COnePage* DrawingView::Page()
{
    CBrontelDoc& doc = m_centre.Doc();
    // The stored index is passed through ShownPageIndex with the current count before every
    // lookup, because the list can change between calls.
    m_nCurPage = ShownPageIndex(m_nCurPage, doc.Count());
    return doc.PageAt(m_nCurPage);
}

void DrawingView::ShowPage(int index)
{
    m_nCurPage = ShownPageIndex(index, m_centre.Doc().Count());
    // Undo and loading replace pages; a new page may reuse an old one's
    // address with the same counts, so a shown page is always indexed afresh.
    m_index.Clear();
    // With no jobs, Fit is skipped and the redraw paints only the background.
    if (m_centre.Doc().Count() == 0) {
        Redraw();  // the list emptied: what was shown goes
        return;
    }
    Fit();
    Redraw();
}

void DrawingView::Fit()
{
    // The fit uses the widget's height and the paper length.
    FitView(m_disp, height(), m_centre.Settings().m_nPaperLenMm);
}

void DrawingView::Redraw()
{
    // Each redraw drops the band mark, and the next OnPlotProgress call sets it again.
    m_bandMark.reset();
    const qreal dpr = devicePixelRatioF();
    // The image is reallocated only when its size in device pixels changes. For example, 800x600
    // at a ratio of 1.5 gives 1200x900 pixels, which are painted in 800x600 logical coordinates.
    if (m_frame.size() != size() * dpr) {
        m_frame = QImage(size() * dpr, QImage::Format_RGB32);
        m_frame.setDevicePixelRatio(dpr);
    }
    COnePage* page = Page();
    // The index is rebuilt only when IsFor says it does not match the page.
    if (page && !m_index.IsFor(*page))
        m_index.Build(*page);
    if (!page)
        m_index.Clear();
    {
        // The scope ends the QPainter, and with it the painting on the image, before update()
        // schedules the copy to the screen.
        QPainter painter(&m_frame);
        m_painter.Paint(painter, size(), page, m_index, m_disp, m_centre.Settings().m_nPaperLenMm);
    }
    if (page)
        page->CalcSelExtents();
    update();
}

void DrawingView::FitCommand()
{
    Fit();
    Redraw();
}

void DrawingView::ZoomIn()
{
    brontel::ZoomIn(m_disp);
    Redraw();
}

void DrawingView::ZoomOut()
{
    // The view is redrawn only when ZoomOut reports that the zoom changed. Pan below works the
    // same way through PanStep.
    if (brontel::ZoomOut(m_disp))
        Redraw();
}

void DrawingView::Pan(int command)
{
    if (PanStep(m_disp, command))
        Redraw();
}

std::optional<QRect> DrawingView::RubberBand() const
{
    // This stays empty until a left drag has moved at least once.
    if (!m_rubberShown)
        return std::nullopt;
    return RectOf(m_ptDown, m_ptLast);
}

// --- painting ------------------------------------------------------------------

void DrawingView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Only the dirty rectangle is copied, and the source rectangle is scaled to image pixels. For
    // example, an event rectangle (100,50,20,10) at a ratio of 2 reads (200,100,40,20) from the
    // image.
    if (m_frame.isNull())
        painter.fillRect(event->rect(), Qt::black);
    else
        painter.drawImage(event->rect(), m_frame, QRectF(event->rect().topLeft() * m_frame.devicePixelRatio(),
                                                          event->rect().size() * m_frame.devicePixelRatio()));
    if (m_bandMark) {
        painter.setPen(QPen(QColor(0, 200, 255), 0));
        painter.setBrush(Qt::NoBrush);
        const CRect r = m_bandMark->Normalized();
        // The mark's right and bottom edges are exclusive, as in the painter's paper outline.
        painter.drawRect(QRect(r.left, r.top, std::max(0, r.right - r.left - 1), std::max(0, r.bottom - r.top - 1)));
    }
    if (m_rubberShown) {
        // Inverted dots: visible on the black background and on the curves.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(RectOf(m_ptDown, m_ptLast));
    }
}

void DrawingView::resizeEvent(QResizeEvent*)
{
    // Every resize fits the page again, so a resize discards the current zoom and pan.
    Fit();
    Redraw();
}

// --- the mouse -------------------------------------------------------------------

void DrawingView::mousePressEvent(QMouseEvent* event)
{
    const CPoint p = Pt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        m_bLDown = true;
        m_ptDown = m_ptLast = p;
        // In move mode, the press records the page position from which MoveCurves measures its
        // deltas. Otherwise a press without Ctrl clears the selection at once, and Ctrl keeps it
        // so the band can add to it.
        if (m_bMoveMode) {
            m_ptLastPage = m_disp.ToPage(p);
        } else if (!(event->modifiers() & Qt::ControlModifier)) {
            if (Page()) {
                m_centre.Doc().ClearCurveSelection(m_nCurPage);
                Redraw();
            }
        }
    } else if (event->button() == Qt::RightButton) {
        m_bRDown = true;
        // A right press ends move mode. It also sets m_ptLast, so the first pan delta counts from
        // the press point.
        m_bMoveMode = false;
        m_ptLast = m_ptRDown = p;
    }
}

void DrawingView::mouseMoveEvent(QMouseEvent* event)
{
    const CPoint p = Pt(event->position().toPoint());
    // UpdateCursor can switch move mode on or off, so it runs before the move-mode test below.
    // With no page, it leaves move mode as it was.
    UpdateCursor(p, event->modifiers());
    if (m_bLDown && m_bMoveMode) {
        MoveCurves(p);
        m_ptLast = p;
        return;
    }
    const CPoint page = m_disp.ToPage(p);
    if (m_hooks.cursorText)
        m_hooks.cursorText(page.x, page.y);
    if (m_bLDown) {
        // Only the old and the new outline strips are repainted, not the whole view.
        QRegion dirty;
        if (m_rubberShown)
            dirty += OutlineRegion(RectOf(m_ptDown, m_ptLast));
        m_rubberShown = true;
        dirty += OutlineRegion(RectOf(m_ptDown, p));
        m_ptLast = p;
        update(dirty);
    }
    if (m_bRDown) {
        // The pan follows the delta from m_ptLast to p. The m_ptLast = p line below makes the next
        // move continue from here.
        PanDrag(m_disp, m_ptLast, p);
        Redraw();
    }
    m_ptLast = p;
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event)
{
    const CPoint p = Pt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // A move drag takes one snapshot, on release, and not one per move event.
        if (m_bMoved) {
            m_centre.Doc().TakeSnapshot();
            m_bMoved = false;
        }
        if (!m_bMoveMode && Page()) {
            // Ctrl or Shift keeps the earlier selection and adds the new one to it.
            const bool keep = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
            SelectOnRelease(m_centre.Doc(), m_nCurPage, m_disp, m_ptDown, p, keep);
        }
        m_bLDown = false;
        m_rubberShown = false;
        Redraw();
    } else if (event->button() == Qt::RightButton) {
        m_bRDown = false;
        // Whether the menu opens depends only on the press and release points that
        // RightReleaseOpensMenu receives.
        if (RightReleaseOpensMenu(m_ptRDown, p))
            m_menu->popup(event->globalPosition().toPoint());
    }
}

void DrawingView::UpdateCursor(CPoint p, Qt::KeyboardModifiers mods)
{
    const COnePage* page = Page();
    if (!page)
        return;
    CursorInput in;
    in.moveMode = m_bMoveMode;
    in.leftDown = m_bLDown;
    in.rightDown = m_bRDown;
    in.ctrl = mods & Qt::ControlModifier;
    // Only the setting value 1 allows curves to be moved.
    in.enableCurveMove = m_centre.Settings().m_bEnableCurveMove == 1;
    const CursorAnswer answer = CursorRule(*page, m_disp, p, in);
    m_bMoveMode = answer.moveMode;
    setCursor(answer.moveArrow ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void DrawingView::MoveCurves(CPoint p)
{
    // The deltas are taken between successive page positions. For example, moving from (100,200)
    // to (130,190) gives dx 30 and dy -10.
    const CPoint now = m_disp.ToPage(p);
    const int dx = now.x - m_ptLastPage.x;
    const int dy = now.y - m_ptLastPage.y;
    m_ptLastPage = now;
    COnePage* page = Page();
    if (!page)
        return;
    if (MoveSelection(*page, dx, dy))
        m_bMoved = true;
    // Moving keeps the page's counts: the index cannot see it by itself.
    m_index.Clear();
    if (m_hooks.refreshList)
        m_hooks.refreshList();
    Redraw();
}

void DrawingView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // Only vertical wheel movement zooms, so horizontal-only scrolling is ignored. A positive
    // delta zooms in at the cursor and a negative one zooms out.
    if (delta == 0)
        return;
    WheelZoom(m_disp, Pt(event->position().toPoint()), delta > 0);
    Redraw();
}

void DrawingView::keyReleaseEvent(QKeyEvent* event)
{
    // Delete acts on release. Held keys send auto-repeat releases, and these are ignored, so one
    // hold deletes once.
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) {
        RunCommand(kCmdDeleteLines);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

// --- the band being plotted ------------------------------------------------------

void DrawingView::OnPlotProgress()
{
    const std::optional<CRect> mark =
        ProgressBandRect(m_centre.Doc(), m_nCurPage, m_centre.State().nBandsDone.load(), m_centre.Machine(), m_disp,
                         m_centre.Settings().m_nPaperLenMm);
    // When ProgressBandRect gives no rectangle, the previous mark and the screen stay as they
    // were.
    if (!mark)
        return;
    QRegion dirty;
    if (m_bandMark) {
        const CRect r = m_bandMark->Normalized();
        // The right - 1 and bottom - 1 turn the exclusive edges into QRect's inclusive corners,
        // matching the outline paintEvent draws.
        dirty += OutlineRegion(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    }
    const CRect r = mark->Normalized();
    dirty += OutlineRegion(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    m_bandMark = mark;
    update(dirty);
}

// --- the context menu ---------------------------------------------------------------

void DrawingView::AfterJobsChanged()
{
    // The job list is refilled before the redraw, and Redraw then reads the doc as it is now.
    if (m_hooks.refreshList)
        m_hooks.refreshList();
    Redraw();
}

void DrawingView::RunCommand(int id)
{
    CBrontelDoc& doc = m_centre.Doc();
    // Every command needs a current page, so with an empty list no command does anything.
    if (!Page())
        return;
    switch (id) {
    case kCmdDeleteLines:
        DeleteSelectedLines(doc, m_nCurPage);
        Redraw();
        m_bMoveMode = false;
        break;
    case kCmdSelectAll:
        SelectAllCurves(doc, m_nCurPage);
        Redraw();
        break;
    case kCmdRotate:
        RotateJob(doc, m_nCurPage);
        AfterJobsChanged();
        break;
    case kCmdSplitX: SplitX(); break;
    case kCmdSplitY: SplitY(); break;
    case kCmdToLowerLeft:
        MoveJobToLowerLeft(doc, m_nCurPage);
        AfterJobsChanged();
        break;
    case kCmdMirror:
        MirrorIntoNewJob(doc, m_nCurPage, Language());
        AfterJobsChanged();
        break;
    default: break;
    }
}

void DrawingView::SplitX()
{
    NumberInputDialog dialog(QString::fromStdString(SplitXPrompt(Language())), kSplitXInitialMm, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // TooShort shows a message and Split refreshes the list and the view. Any other result does
    // nothing.
    switch (SplitJobAlongX(m_centre.Doc(), m_nCurPage, dialog.m_dValue)) {
    case SplitXResult::TooShort: Message(SplitTooShortText(Language())); break;
    case SplitXResult::Split: AfterJobsChanged(); break;
    default: break;
    }
}

void DrawingView::SplitY()
{
    NumberInputDialog dialog(QString::fromStdString(SplitYPrompt(Language())), kSplitYInitialMm, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The view and the list are refreshed only when SplitJobAlongY reports true.
    if (SplitJobAlongY(m_centre.Doc(), m_nCurPage, dialog.m_dValue))
        AfterJobsChanged();
}

void DrawingView::Message(const std::string& text)
{
    QMessageBox::information(this, QStringLiteral("Brontel"), QString::fromStdString(text));
}

} // namespace brontel::gui
