#pragma once
// The drawing view's context menu as job-list operations on the job shown,
// with their prompts and messages by language. Each returns what the view
// refreshes; none asks anything itself (the view asks for the numbers).
#include "model/CBrontelDoc.h"

#include <string>

namespace brontel {

enum DrawingMenuCommand {
    kCmdDeleteLines = 341,
    kCmdSelectAll = 342,
    kCmdRotate = 343,
    kCmdSplitX = 344,
    kCmdSplitY = 345,
    kCmdToLowerLeft = 346,
    kCmdMirror = 1139,
};

// Every command does nothing on an empty list or an index outside it.

// Takes the undo snapshot first, so undo brings the lines back.
void DeleteSelectedLines(CBrontelDoc& doc, int index);
void SelectAllCurves(CBrontelDoc& doc, int index);
void RotateJob(CBrontelDoc& doc, int index);
void MoveJobToLowerLeft(CBrontelDoc& doc, int index);
// A mirrored copy inserted right after the job, named after it with
// "(镜像)" / "(Mirror)". Returns the new job's index, -1 for none.
int MirrorIntoNewJob(CBrontelDoc& doc, int index, int language);

// The split along X at `valueMm`: pieces of that length go to the head of
// the list in order, the job keeps the remainder. No undo snapshot.
enum class SplitXResult {
    Split,
    TooShort,   // below 100 mm: SplitTooShortText
    PastEnd,    // longer than the drawing: nothing happens
    NoJob,
};
SplitXResult SplitJobAlongX(CBrontelDoc& doc, int index, double valueMm);
// The split along Y at `valueMm` across the paper; false (nothing changed)
// when that is wider than the drawing.
bool SplitJobAlongY(CBrontelDoc& doc, int index, double valueMm);

inline constexpr double kSplitXInitialMm = 10000;
inline constexpr double kSplitYInitialMm = 1000;
std::string SplitXPrompt(int language);
std::string SplitYPrompt(int language);
std::string SplitTooShortText(int language);

} // namespace brontel
