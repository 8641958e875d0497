// Editing the job list: adding, marking, deleting, ordering.
#include "model/CBrontelDoc.h"

#include "model/CurveSelection.h"
#include "model/PageMerge.h"
#include "platform/Utf.h"

#include <algorithm>

namespace brontel {

// Example: clicking the time column while SORT_TIME_DOWN is shown gives SORT_TIME_UP, never
// SORT_NONE.
int NextSortMode(int current, bool timeColumn)
{
    if (timeColumn)
        return current == SORT_TIME_UP ? SORT_TIME_DOWN : SORT_TIME_UP;
    return current == SORT_NAME_UP ? SORT_NAME_DOWN : SORT_NAME_UP;
}

COnePage* CBrontelDoc::PageAt(int index)
{
    return Valid(index) ? m_pages[static_cast<size_t>(index)].get() : nullptr;
}

const COnePage* CBrontelDoc::PageAt(int index) const
{
    return Valid(index) ? m_pages[static_cast<size_t>(index)].get() : nullptr;
}

void CBrontelDoc::AddPage(std::unique_ptr<COnePage> page)
{
    if (page)
        m_pages.push_back(std::move(page));
}

void CBrontelDoc::InsertPage(int index, std::unique_ptr<COnePage> page)
{
    if (!page)
        return;
    // A negative index inserts at the front.
    const size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), m_pages.size());
    m_pages.insert(m_pages.begin() + static_cast<std::ptrdiff_t>(at), std::move(page));
}

void CBrontelDoc::UncheckAll()
{
    for (auto& p : m_pages)
        p->m_bChecked = 0;
}

void CBrontelDoc::Check(int index)
{
    if (COnePage* p = PageAt(index))
        p->m_bChecked = 1;
}

void CBrontelDoc::Forget(const COnePage* page)
{
    if (m_pPlotting == page)
        m_pPlotting = nullptr;
}

void CBrontelDoc::DeleteAt(int index)
{
    if (!Valid(index))
        return;
    const auto it = m_pages.begin() + index;
    // Forget runs before erase, which destroys the page; without it m_pPlotting could keep
    // pointing at freed memory.
    Forget(it->get());
    m_pages.erase(it);
}

void CBrontelDoc::DeleteAll()
{
    m_pPlotting = nullptr;
    m_pages.clear();
}

void CBrontelDoc::DeleteChecked()
{
    std::erase_if(m_pages, [this](const auto& p) {
        if (!p->m_bChecked || p->m_nState == JOB_PRINTING)
            return false;
        // Forget clears m_pPlotting before erase_if destroys the page.
        Forget(p.get());
        return true;
    });
}

DeleteDoneResult CBrontelDoc::DeleteDone(bool closing)
{
    DeleteDoneResult result;
    if (closing)
        return result;
    int lastPrinting = -1;
    // i advances only past kept pages, because erase shifts the next page into slot i. Example:
    // [Auto, Done, Printing] deletes one page, the Printing job moves to index 1, and showIndex is
    // 1; with no Printing job, showIndex is 0.
    for (size_t i = 0; i < m_pages.size();) {
        COnePage* p = m_pages[i].get();
        if (p->m_nState == JOB_DONE) {
            Forget(p);
            m_pages.erase(m_pages.begin() + static_cast<std::ptrdiff_t>(i));
            ++result.deleted;
            continue;
        }
        if (p->m_nState == JOB_PRINTING)
            lastPrinting = static_cast<int>(i);
        ++i;
    }
    result.showIndex = lastPrinting < 0 ? 0 : lastPrinting;
    return result;
}

bool CBrontelDoc::SetState(int state)
{
    if (state != JOB_MANUAL && state != JOB_AUTO && state != JOB_DONE)
        return false;
    for (auto& p : m_pages) {
        if (!p->m_bChecked || p->m_nState == JOB_PRINTING)
            continue;
        // Example: a job with 0 copies set to Auto gets 1 copy, while set to Done it keeps 0.
        if (state != JOB_DONE && p->m_nCopies <= 0)
            p->m_nCopies = 1;
        p->m_nState = state;
    }
    return true;
}

void CBrontelDoc::MoveToFront(int index)
{
    if (index < 1 || !Valid(index))
        return;
    const auto it = m_pages.begin() + index;
    // rotate moves the job to slot 0 and shifts the jobs before it back by one: index 2 of [A, B,
    // C, D] gives [C, A, B, D].
    std::rotate(m_pages.begin(), it, it + 1);
}

void CBrontelDoc::SetCopies(int index, int copies)
{
    if (COnePage* p = PageAt(index))
        p->m_nCopies = copies;
}

StartPosResult CBrontelDoc::SetStartMm(int index, int mm)
{
    COnePage* p = PageAt(index);
    if (!p)
        return StartPosResult::NoSuchJob;
    // Only the end is compared: pages are normalised, their X starts at 0.
    if (static_cast<int64_t>(p->m_nMaxX) - 40 >= static_cast<int64_t>(mm) * 40) {
        p->m_nStartMm = mm;
        return StartPosResult::Stored;
    }
    p->m_nStartMm = 0;
    return StartPosResult::TooFar;
}

void CBrontelDoc::Sort(int mode)
{
    if (mode < SORT_NAME_UP || mode > SORT_TIME_DOWN)
        return;
    struct Item {
        std::u16string name;
        std::unique_ptr<COnePage> page;
    };
    std::vector<Item> items;
    items.reserve(m_pages.size());
    const bool byName = mode == SORT_NAME_UP || mode == SORT_NAME_DOWN;
    // Names are converted once per job rather than on every comparison; the time modes leave them
    // empty.
    for (auto& p : m_pages)
        items.push_back({byName ? Utf8ToUtf16(p->m_strFile) : std::u16string(), std::move(p)});
    // A stable sort gives exactly what the bubble sort over strictly
    // out-of-order neighbours gives, in n log n.
    auto before = [mode](const Item& a, const Item& b) {
        switch (mode) {
        case SORT_NAME_UP: return a.name < b.name;
        case SORT_NAME_DOWN: return b.name < a.name;
        case SORT_TIME_UP: return a.page->m_tAdded < b.page->m_tAdded;
        default: return b.page->m_tAdded < a.page->m_tAdded;
        }
    };
    std::stable_sort(items.begin(), items.end(), before);
    // Only the owning pointers move, so each page keeps its address and m_pPlotting stays valid.
    for (size_t i = 0; i < items.size(); ++i)
        m_pages[i] = std::move(items[i].page);
}

bool CBrontelDoc::Merge()
{
    auto merged = MergeMarkedPages(m_pages);
    if (!merged)
        return false;
    // The merged page goes to the end of the list.
    AddPage(std::move(merged));
    return true;
}

bool CBrontelDoc::SelectCurveAt(int index, const CDispSet& view, CPoint screenPoint)
{
    COnePage* p = PageAt(index);
    // Qualified with the namespace so that the call reaches the free function, not this member of
    // the same name.
    return p && brontel::SelectCurveAt(*p, view, screenPoint);
}

void CBrontelDoc::SelectCurvesInRect(int index, const CDispSet& view, const CRect& screenRect, bool crossing)
{
    if (COnePage* p = PageAt(index))
        brontel::SelectCurvesInRect(*p, view, screenRect, crossing);
}

void CBrontelDoc::ClearCurveSelection(int index)
{
    if (COnePage* p = PageAt(index))
        p->ClearSelection();
}

void CBrontelDoc::ReplacePages(PageList pages)
{
    // Cleared because the assignment destroys the old pages.
    m_pPlotting = nullptr;
    m_pages = std::move(pages);
}

} // namespace brontel
