#pragma once
// The drawing view's rules apart from any widget: the fit and zoom
// arithmetic, the pan steps, the grid, the mouse rules (click or drag,
// crossing or containment, menu or pan, move mode and the push-back at the
// paper's edges) and the band mark of the job being plotted. The view only
// feeds them mouse points and draws what they answer.
#include "machine/MachineParams.h"
#include "model/CBrontelDoc.h"
#include "model/CDispSet.h"
#include "model/PageViewIndex.h"

#include <optional>
#include <string>
#include <vector>

namespace brontel {

// The view's own command ids: the pan keys and the fit step.
enum DrawingCommand {
    kCmdFit = 314,
    kCmdPanLeft = 327,   // Left arrow
    kCmdPanRight = 328,  // Right arrow
    kCmdPanUp = 329,     // Up arrow
    kCmdPanDown = 330,   // Down arrow
};

// The job shown for a requested index: 0 for a negative one, and 0 when the
// list is empty or the index is past its end.
int ShownPageIndex(int requested, size_t jobCount);

// The paper's width (across the roll) fills the view's height less 60 pixels.
void FitView(CDispSet& view, int viewHeight, int paperLenMm);
void ZoomIn(CDispSet& view);
// False (nothing changed) at the smallest scale.
bool ZoomOut(CDispSet& view);
// One of the four pan commands; false for any other id.
bool PanStep(CDispSet& view, int command);
// Right-drag panning: the drawing follows the mouse from `last` to `now`.
void PanDrag(CDispSet& view, CPoint last, CPoint now);
// The wheel at client point `c`: 1.25 forward, 0.8 back, keeping the page
// point under the cursor in place.
void WheelZoom(CDispSet& view, CPoint c, bool forward);

// The millimetre grid's step for a scale.
int GridStepMm(double scale);

// What the page's frame looks like on a screen of width x height pixels:
// the paper outline and the grid lines with their labels, in screen pixels.
// Only lines that can reach the screen are listed.
struct GridLine {
    CPoint from;
    CPoint to;
};
struct GridLabel {
    CPoint topLeft;
    std::string text;
};
struct PageFrame {
    CRect outline;  // right and bottom exclusive, as a GDI rectangle
    std::vector<GridLine> lines;
    std::vector<GridLabel> labels;
};
PageFrame PageFrameOf(const CDispSet& view, int pageMaxX, int paperLenMm, int width, int height);

// The page rectangle a screen of width x height shows, widened by `marginPx`.
PageBox VisiblePageBox(const CDispSet& view, int width, int height, int marginPx);

// A left button release selects by rectangle when the drag went more than
// 10 pixels across or down; otherwise it is a click at the release point.
bool IsDragSelection(CPoint down, CPoint up);
// Left to right also takes the curves crossing the rectangle's edges.
bool IsCrossingSelection(CPoint down, CPoint up);
// The selection at a left button release on job `index`: clears it unless
// Ctrl or Shift is held (`keep`), then selects by rectangle or toggles the
// curve under the release point.
void SelectOnRelease(CBrontelDoc& doc, int index, const CDispSet& view, CPoint down, CPoint up, bool keep);
// The menu opens only when the right button comes up where it went down.
bool RightReleaseOpensMenu(CPoint press, CPoint release);

// The cursor question on a mouse movement over the view.
struct CursorAnswer {
    bool moveMode = false;   // the view's move mode afterwards
    bool moveArrow = false;  // the four-way arrow, else the normal one
};
struct CursorInput {
    bool moveMode = false;
    bool leftDown = false;
    bool rightDown = false;
    bool ctrl = false;
    bool enableCurveMove = false;
};
CursorAnswer CursorRule(const COnePage& page, const CDispSet& view, CPoint screenPoint, const CursorInput& in);

// Moves the page's selected curves by (dx, dy) page units and pushes them
// back inside X >= 0 and Y >= 0. True when they had to be pushed back (the
// button release then takes an undo snapshot). Extents are recomputed.
bool MoveSelection(COnePage& page, int dx, int dy);

// The outline of the band being plotted, when the first Printing job is the
// one shown and the plot has reported a band; `done` is the engine's count of
// bands done.
std::optional<CRect> ProgressBandRect(const CBrontelDoc& doc, int shownIndex, int done, const MachineParams& mp,
                                      const CDispSet& view, int paperLenMm);

} // namespace brontel
