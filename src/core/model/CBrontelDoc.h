#pragma once
// The job list: the ordered pages the user has added, one job each, with the
// order in which jobs are plotted, the task files and the undo history.
//
// Every operation runs on the user-interface thread; worker threads reach the
// list only through the frame's synchronous messages. Indexes come from the
// views: an index outside the list does nothing.
#include "model/CDispSet.h"
#include "model/PageArchive.h"
#include "model/TaskFile.h"
#include "model/UndoHistory.h"

#include <functional>
#include <memory>
#include <string>

namespace brontel {

enum class StartPosResult {
    Stored,
    // Beyond the drawing: the start position was reset to 0; the caller says
    // "输入的起始点超过图形长度！" / "Start pos bigger than plot length".
    TooFar,
    NoSuchJob,
};

struct StartNextJobResult {
    bool removedEmpty = false;  // Auto jobs without curves were deleted
    int index = -1;             // the job handed to the start operation, -1 if none
    bool started = false;       // the start operation accepted it (else it is Manual again)
};

struct DeleteDoneResult {
    int deleted = 0;
    int showIndex = 0;  // the page the drawing view shows when something was deleted
};

// Sort modes of the job list: 0 unsorted, 1/2 file name ascending/descending,
// 3/4 time ascending/descending.
enum SortMode : int {
    SORT_NONE = 0,
    SORT_NAME_UP = 1,
    SORT_NAME_DOWN = 2,
    SORT_TIME_UP = 3,
    SORT_TIME_DOWN = 4,
};

// A click on the time (or file-name) column header: ascending first, and
// descending when that column's ascending order is already shown.
int NextSortMode(int current, bool timeColumn);

class CBrontelDoc {
public:
    // Hands a job to the plot engine; false when it refused to start it (it
    // has told the user why). The page is only read: the engine plots a copy.
    using StartJobFn = std::function<bool(const COnePage&)>;

    const PageList& Pages() const { return m_pages; }
    size_t Count() const { return m_pages.size(); }
    // Null when the index is outside the list.
    COnePage* PageAt(int index);
    const COnePage* PageAt(int index) const;

    void AddPage(std::unique_ptr<COnePage> page);
    // For pages made from another one (split pieces, mirror copies); an index
    // beyond the end appends.
    void InsertPage(int index, std::unique_ptr<COnePage> page);

    void UncheckAll();
    void Check(int index);

    void DeleteAt(int index);
    // Also deletes a job being plotted; the frame refuses while a plot runs.
    void DeleteAll();
    // Marked jobs except the one being plotted.
    void DeleteChecked();
    // Nothing while the program is closing.
    DeleteDoneResult DeleteDone(bool closing);

    // Sets the state of every marked job not being plotted; Auto and Manual
    // give a job with no copies left one copy. Only Manual, Auto and Done can
    // be chosen: a Printing job without a plot could never be changed again.
    bool SetState(int state);
    void MoveToFront(int index);
    void SetCopies(int index, int copies);
    StartPosResult SetStartMm(int index, int mm);
    // Stable; names compare by UTF-16 code units, case-sensitive.
    void Sort(int mode);

    // Appends the "Combination" of the marked jobs; false (and nothing
    // appended) when none is marked. The command then runs DeleteChecked so
    // the merged jobs leave the list.
    bool Merge();

    // Starts the first Auto job with curves, deleting Auto jobs without curves
    // on the way. Does nothing while a plot runs or the plotter is not ready.
    StartNextJobResult StartNextJob(bool plotRunning, bool plotterReady, const StartJobFn& startJob);
    // The job started last, while it is in the list and being plotted.
    const COnePage* PlottingJob() const { return m_pPlotting; }
    // The plot of the job being plotted completed: one copy less, then Done,
    // or Auto again for the next copy. False when that job has left the list.
    bool JobFinished();
    // The plot was abandoned: that job and every Auto job become Manual so
    // that nothing restarts by itself. False when that job has left the list.
    bool JobAborted();
    // The plotter did not take the job: it alone becomes Manual (it would
    // be refused again), the other Auto jobs keep their turn.
    bool JobNotStarted();

    // Curve selection on one page, through the view transform.
    bool SelectCurveAt(int index, const CDispSet& view, CPoint screenPoint);
    void SelectCurvesInRect(int index, const CDispSet& view, const CRect& screenRect, bool crossing);
    void ClearCurveSelection(int index);

    void TakeSnapshot();
    // Each returns true when the list was replaced (refresh the views).
    bool Undo();
    bool Redo();
    const UndoHistory& History() const { return m_undo; }

    TaskFileResult SaveTaskFile(const std::string& path) const;
    // Replaces the list with the file's pages; on failure the list is left
    // exactly as it was.
    TaskFileResult OpenTaskFile(const std::string& path);
    // Replaces the whole list (a loaded task file or snapshot).
    void ReplacePages(PageList pages);

private:
    bool Valid(int index) const { return index >= 0 && static_cast<size_t>(index) < m_pages.size(); }
    void Forget(const COnePage* page);
    bool RestoreSnapshot(int pos);

    PageList m_pages;
    // The job handed to the plot engine, remembered by identity so that the
    // plot's end reaches the job that was plotted. Cleared when the job ends
    // or leaves the list.
    COnePage* m_pPlotting = nullptr;
    UndoHistory m_undo;
};

} // namespace brontel
