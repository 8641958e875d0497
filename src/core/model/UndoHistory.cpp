#include "model/UndoHistory.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace brontel {

namespace {

constexpr const char* kPageClass = "COnePage";

// Folds 64-bit words into a fingerprint.
class Fold {
public:
    void Add(uint64_t v)
    {
        m_h = (m_h ^ v) * 0x9E3779B97F4A7C15ull;
        m_h ^= m_h >> 29;
    }
    void Add(std::string_view text)
    {
        Add(text.size());
        for (unsigned char c : text)
            Add(c);
    }
    uint64_t Value() const { return m_h; }

private:
    uint64_t m_h = 0x243F6A8885A308D3ull;
};

// Everything the stored form of a page holds, folded into 64 bits, at
// memory speed: a page whose fingerprint is that of its last stored form is
// not written again, which keeps a snapshot of a long list cheap.
uint64_t Fingerprint(const COnePage& page)
{
    Fold f;
    for (const int32_t v : {page.m_nState, page.m_nMaxX, page.m_nMinX, page.m_nMaxY, page.m_nMinY, page.m_nStartMm})
        f.Add(static_cast<uint32_t>(v));
    f.Add(page.m_strFile);
    f.Add(static_cast<uint64_t>(page.m_tAdded));
    f.Add(page.m_curves.size());
    for (const auto& c : page.m_curves) {
        for (const int32_t v : {c->m_nPen, c->m_nMaxX, c->m_nMaxY, c->m_nMinX, c->m_nMinY, c->m_nLineStyle})
            f.Add(static_cast<uint32_t>(v));
        f.Add(c->m_points.size());
        for (const CPoint& p : c->m_points)
            f.Add((static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) | static_cast<uint32_t>(p.y));
    }
    return f.Value();
}

} // namespace

UndoHistory::StoredPage UndoHistory::Store(const COnePage& page, size_t index, uint64_t print) const
{
    const Snapshot* last = m_undo.empty() ? nullptr : &m_undo[static_cast<size_t>(m_nUndoPos)];
    if (last) {
        // Most snapshots follow a change to one page, a page added at the end
        // or one deleted: the same page at the same place, or elsewhere.
        // After an undo the pages are new objects with the old contents.
        if (index < last->prints.size() && last->prints[index] == print)
            return last->pages[index];
        for (size_t i = 0; i < last->owners.size(); ++i)
            if (last->owners[i] == &page && last->prints[i] == print)
                return last->pages[i];
    }
    ArchiveWriter ar;
    ar.WriteObjectTag(kPageClass);
    StorePage(ar, page);
    return std::make_shared<const std::vector<uint8_t>>(ar.TakeBytes());
}

void UndoHistory::Take(const PageList& pages)
{
    Snapshot snapshot;
    snapshot.pages.reserve(pages.size());
    snapshot.owners.reserve(pages.size());
    snapshot.prints.reserve(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        const uint64_t print = Fingerprint(*pages[i]);
        snapshot.pages.push_back(Store(*pages[i], i, print));
        snapshot.owners.push_back(pages[i].get());
        snapshot.prints.push_back(print);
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
