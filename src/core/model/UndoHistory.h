#pragma once
// The program's undo history: whole job lists, each page in its stored
// (task-file) form. A page that did not change between two snapshots is
// stored once and shared by both, so the memory the history takes follows
// what changed, not the list's size times the number of snapshots.
#include "model/PageArchive.h"

#include <cstdint>
#include <deque>
#include <memory>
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

    // The list as it was at `pos`.
    PageListLoad Load(int pos) const;
    size_t Count() const { return m_undo.size(); }
    int Pos() const { return m_nUndoPos; }
    // The bytes the history holds, each shared page counted once.
    size_t HeldBytes() const;

private:
    using StoredPage = std::shared_ptr<const std::vector<uint8_t>>;
    struct Snapshot {
        std::vector<StoredPage> pages;
        std::vector<const COnePage*> owners;  // compared, never followed: which page each came from
        std::vector<uint64_t> prints;         // each page's content fingerprint
    };

    // The stored form of `page` (at `index`, with fingerprint `print`),
    // shared with the last snapshot when the page is unchanged since.
    StoredPage Store(const COnePage& page, size_t index, uint64_t print) const;

    std::deque<Snapshot> m_undo;
    int m_nUndoPos = 0;  // the snapshot matching the current list; 0 while empty
};

} // namespace brontel
