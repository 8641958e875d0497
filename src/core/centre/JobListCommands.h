#pragma once
// The job list's commands as the list view offers them: each works on the
// rows the operator selected, marks the jobs, runs the job-list operation
// and tells the view what to refresh. The view only forwards.
#include "model/CBrontelDoc.h"
#include "platform/IJobListView.h"

#include <functional>
#include <span>
#include <string>

namespace brontel {

class JobListCommands {
public:
    // `plotRunning` says whether a plot thread exists.
    JobListCommands(CBrontelDoc& doc, IJobListView& view, std::function<bool()> plotRunning, const int& language);

    // The rows are the selected ones, in any order; the first selected row
    // is the lowest.
    void DeleteSelected(std::span<const int> rows);
    void SetState(std::span<const int> rows, int state);
    void MoveToFront(std::span<const int> rows);
    void Merge(std::span<const int> rows);
    void SetCopies(std::span<const int> rows, double copies);
    // Empty, or the message to show when the position lies beyond the drawing.
    std::string SetStartPosition(std::span<const int> rows, double mm);
    // Delete all is refused while a plot runs: the text to show then, else
    // empty (and the caller asks "Clean?" before DeleteAll).
    std::string DeleteAllRefusal() const;
    // False (nothing deleted) while a plot runs.
    bool DeleteAll();
    // A click on a column's header: the file name and time columns sort
    // (ascending, then descending on the next click); the others do nothing.
    void HeaderClicked(int column);
    int SortMode() const { return m_nSortMode; }

private:
    // Marks exactly the selected jobs; false when none is selected.
    bool Mark(std::span<const int> rows);
    static int FirstRow(std::span<const int> rows);

    CBrontelDoc& m_doc;
    IJobListView& m_view;
    std::function<bool()> m_plotRunning;
    const int& m_language;
    int m_nSortMode = 0;
};

} // namespace brontel
