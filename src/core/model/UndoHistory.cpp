#include "model/UndoHistory.h"

#include <algorithm>
#include <unordered_set>

namespace brontel {

namespace {
constexpr const char* kPageClass = "COnePage";
}

UndoHistory::StoredPage UndoHistory::Store(const COnePage& page, size_t index) const
{
    ArchiveWriter ar;
    // The page is most likely the size it was at the last snapshot.
    if (!m_undo.empty() && index < m_undo[static_cast<size_t>(m_nUndoPos)].pages.size())
        ar.Reserve(m_undo[static_cast<size_t>(m_nUndoPos)].pages[index]->size());
    ar.WriteObjectTag(kPageClass);
    StorePage(ar, page);
    std::vector<uint8_t> bytes = ar.TakeBytes();
    if (!m_undo.empty()) {
        // Most snapshots follow a change to one page, a page added at the end
        // or one deleted: the same page at the same place, or elsewhere.
        const Snapshot& last = m_undo[static_cast<size_t>(m_nUndoPos)];
        auto same = [&](size_t i) { return i < last.pages.size() && *last.pages[i] == bytes; };
        // After an undo the pages are new objects with the old contents.
        if (same(index))
            return last.pages[index];
        for (size_t i = 0; i < last.owners.size(); ++i)
            if (last.owners[i] == &page && same(i))
                return last.pages[i];
    }
    return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

void UndoHistory::Take(const PageList& pages)
{
    Snapshot snapshot;
    snapshot.pages.reserve(pages.size());
    snapshot.owners.reserve(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        snapshot.pages.push_back(Store(*pages[i], i));
        snapshot.owners.push_back(pages[i].get());
    }
    const size_t keep = m_undo.empty() ? 0 : std::min(m_undo.size(), static_cast<size_t>(m_nUndoPos) + 1);
    m_undo.erase(m_undo.begin() + static_cast<std::ptrdiff_t>(keep), m_undo.end());
    while (m_undo.size() >= kMaxSnapshots) {
        m_undo.pop_front();
        --m_nUndoPos;
    }
    m_undo.push_back(std::move(snapshot));
    m_nUndoPos = static_cast<int>(m_undo.size()) - 1;
}

PageListLoad UndoHistory::Load(int pos) const
{
    PageListLoad result;
    for (const StoredPage& stored : m_undo[static_cast<size_t>(pos)].pages) {
        ArchiveReader ar(*stored);
        std::unique_ptr<COnePage> page = ar.ReadObjectTag(kPageClass) ? LoadPage(ar) : nullptr;
        if (!page || ar.Failed()) {
            result.error = ar.Failed() ? ar.Error() : "a stored page could not be read";
            return result;
        }
        result.pages.push_back(std::move(page));
    }
    result.ok = true;
    return result;
}

size_t UndoHistory::HeldBytes() const
{
    std::unordered_set<const std::vector<uint8_t>*> seen;
    size_t bytes = 0;
    for (const Snapshot& s : m_undo)
        for (const StoredPage& p : s.pages)
            if (seen.insert(p.get()).second)
                bytes += p->size();
    return bytes;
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
