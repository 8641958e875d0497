#include "model/UndoHistory.h"

#include <algorithm>

namespace brontel {

void UndoHistory::Take(const PageList& pages)
{
    const size_t keep = m_undo.empty() ? 0 : std::min(m_undo.size(), static_cast<size_t>(m_nUndoPos) + 1);
    m_undo.erase(m_undo.begin() + static_cast<std::ptrdiff_t>(keep), m_undo.end());
    while (m_undo.size() >= kMaxSnapshots) {
        m_undo.pop_front();
        --m_nUndoPos;
    }
    m_undo.push_back(StorePageListBytes(pages));
    m_nUndoPos = static_cast<int>(m_undo.size()) - 1;
}

int UndoHistory::UndoTarget() const
{
    const int count = static_cast<int>(m_undo.size());
    if (count < 2 || m_nUndoPos < 1)
        return -1;
    return std::min(m_nUndoPos, count - 1) - 1;
}

int UndoHistory::RedoTarget() const
{
    const int count = static_cast<int>(m_undo.size());
    if (count < 2 || m_nUndoPos >= count - 1)
        return -1;
    return m_nUndoPos + 1;
}

} // namespace brontel
