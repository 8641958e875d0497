#include "model/PageMerge.h"

namespace brontel {

std::unique_ptr<COnePage> MergeMarkedPages(const PageList& pages)
{
    auto merged = std::make_unique<COnePage>();
    merged->m_strFile = kCombinationName;
    bool any = false;
    for (const auto& page : pages) {
        if (!page->m_bChecked)
            continue;
        // AddEndDashes works from the extents AppendShifted took before it
        // appended, so each joint gets the width of the pages merged so far:
        // none before the first page, none after the last.
        merged->AppendShifted(*page);
        merged->AddEndDashes();
        any = true;
    }
    if (!any)
        return nullptr;
    merged->CalcExtents();
    return merged;
}

} // namespace brontel
