#pragma once
// The program's undo history: whole job lists in task-file form.
#include "model/PageArchive.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace brontel {

class UndoHistory {
public:
    static constexpr size_t kMaxSnapshots = 100;

    // Drops every snapshot after the current one, drops the oldest while the
    // history is full, then stores `pages` as the new current snapshot.
    void Take(const PageList& pages);

    // The position Undo or Redo would move to, or -1 when there is nothing
    // to undo or redo. Moving is a separate step so that a snapshot that
    // cannot be loaded leaves the position alone.
    int UndoTarget() const;
    int RedoTarget() const;
    void MoveTo(int pos) { m_nUndoPos = pos; }

    const std::vector<uint8_t>& Snapshot(int pos) const { return m_undo[static_cast<size_t>(pos)]; }
    size_t Count() const { return m_undo.size(); }
    int Pos() const { return m_nUndoPos; }

private:
    std::deque<std::vector<uint8_t>> m_undo;
    int m_nUndoPos = 0;  // the snapshot matching the current list; 0 while empty
};

} // namespace brontel
