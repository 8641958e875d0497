// Undo history and task files of the job list.
#include "model/CBrontelDoc.h"

namespace brontel {

void CBrontelDoc::TakeSnapshot()
{
    m_undo.Take(m_pages);
}

bool CBrontelDoc::RestoreSnapshot(int pos)
{
    // Negative positions are refused; the history position moves only after a successful load, so
    // a failed restore leaves history and pages as they were.
    if (pos < 0)
        return false;
    PageListLoad load = m_undo.Load(pos);
    if (!load.ok)
        return false;
    m_undo.MoveTo(pos);
    ReplacePages(std::move(load.pages));
    return true;
}

bool CBrontelDoc::Undo()
{
    return RestoreSnapshot(m_undo.UndoTarget());
}

bool CBrontelDoc::Redo()
{
    return RestoreSnapshot(m_undo.RedoTarget());
}

TaskFileResult CBrontelDoc::SaveTaskFile(const std::string& path) const
{
    return brontel::SaveTaskFile(m_pages, path);
}

TaskFileResult CBrontelDoc::OpenTaskFile(const std::string& path)
{
    PageListLoad load = LoadTaskFile(path);
    TaskFileResult result;
    // A failed load keeps the current pages and passes the loader's error on.
    if (!load.ok) {
        result.error = std::move(load.error);
        return result;
    }
    ReplacePages(std::move(load.pages));
    result.ok = true;
    return result;
}

} // namespace brontel
