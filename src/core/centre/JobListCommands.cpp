#include "centre/JobListCommands.h"

#include "centre/FrameTexts.h"
#include "centre/JobListTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brontel {

namespace {

// The number dialog gives a double; the commands take its whole part.
int Truncated(double value)
{
    if (!(value == value))  // NaN
        return 0;
    const double t = std::trunc(value);
    return static_cast<int>(std::clamp(t, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

} // namespace

JobListCommands::JobListCommands(CBrontelDoc& doc, IJobListView& view, std::function<bool()> plotRunning,
                                 const int& language)
    : m_doc(doc), m_view(view), m_plotRunning(std::move(plotRunning)), m_language(language)
{
}

int JobListCommands::FirstRow(std::span<const int> rows)
{
    return rows.empty() ? -1 : *std::min_element(rows.begin(), rows.end());
}

bool JobListCommands::Mark(std::span<const int> rows)
{
    if (rows.empty())
        return false;
    m_doc.UncheckAll();
    for (const int row : rows)
        m_doc.Check(row);
    return true;
}

void JobListCommands::DeleteSelected(std::span<const int> rows)
{
    if (!Mark(rows))
        return;
    m_doc.DeleteChecked();
    m_view.ShowPage(0);
    m_view.RefreshList();
    m_doc.TakeSnapshot();
}

void JobListCommands::SetState(std::span<const int> rows, int state)
{
    if (!Mark(rows))
        return;
    m_doc.SetState(state);
    m_view.RefreshList();
}

void JobListCommands::MoveToFront(std::span<const int> rows)
{
    const int first = FirstRow(rows);
    if (first < 1)
        return;
    m_doc.MoveToFront(first);
    m_view.RefreshList();
}

void JobListCommands::Merge(std::span<const int> rows)
{
    if (!Mark(rows))
        return;
    if (m_doc.Merge())
        m_doc.DeleteChecked();
    m_view.ShowPage(0);
    m_view.RefreshList();
}

void JobListCommands::SetCopies(std::span<const int> rows, double copies)
{
    const int first = FirstRow(rows);
    if (first < 0)
        return;
    m_doc.SetCopies(first, Truncated(copies));
    m_view.RefreshList();
}

std::string JobListCommands::SetStartPosition(std::span<const int> rows, double mm)
{
    const int first = FirstRow(rows);
    if (first < 0)
        return {};
    const StartPosResult result = m_doc.SetStartMm(first, Truncated(mm));
    m_view.RefreshList();
    return result == StartPosResult::TooFar ? StartPosTooLongText(m_language) : std::string();
}

std::string JobListCommands::DeleteAllRefusal() const
{
    return m_plotRunning() ? DeleteAllRefusedText(m_language) : std::string();
}

bool JobListCommands::DeleteAll()
{
    if (m_plotRunning())
        return false;
    m_doc.DeleteAll();
    m_view.RefreshList();
    m_view.ShowPage(0);
    return true;
}

void JobListCommands::HeaderClicked(int column)
{
    if (column == kColTime)
        m_nSortMode = m_nSortMode == SORT_TIME_UP ? SORT_TIME_DOWN : SORT_TIME_UP;
    else if (column == kColFile)
        m_nSortMode = m_nSortMode == SORT_NAME_UP ? SORT_NAME_DOWN : SORT_NAME_UP;
    else
        return;
    m_doc.Sort(m_nSortMode);
    m_view.RefreshList();
    m_view.ShowPage(0);
}

} // namespace brontel
