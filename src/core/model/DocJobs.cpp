// The order in which jobs are plotted and how their state moves.
#include "model/CBrontelDoc.h"

#include <limits>

namespace brontel {

StartNextJobResult CBrontelDoc::StartNextJob(bool plotRunning, bool plotterReady, const StartJobFn& startJob)
{
    StartNextJobResult result;
    if (plotRunning || !plotterReady)
        return result;
    for (size_t i = 0; i < m_pages.size();) {
        COnePage& page = *m_pages[i];
        if (page.m_nState != JOB_AUTO) {
            ++i;
            continue;
        }
        if (page.m_curves.empty()) {
            Forget(&page);
            m_pages.erase(m_pages.begin() + static_cast<std::ptrdiff_t>(i));
            result.removedEmpty = true;
            continue;
        }
        result.index = static_cast<int>(i);
        // Printing before the hand-over, so the list is consistent whatever
        // the start operation does meanwhile.
        page.m_nState = JOB_PRINTING;
        m_pPlotting = &page;
        result.started = startJob && startJob(page);
        if (!result.started) {
            // No plot runs for it: left Printing it could never be changed
            // or deleted, and Auto would retry (and complain) every poll.
            page.m_nState = JOB_MANUAL;
            m_pPlotting = nullptr;
        }
        return result;
    }
    return result;
}

bool CBrontelDoc::JobFinished()
{
    COnePage* page = m_pPlotting;
    m_pPlotting = nullptr;
    if (!page || page->m_nState != JOB_PRINTING)
        return false;
    if (page->m_nCopies > std::numeric_limits<int>::min())
        --page->m_nCopies;
    page->m_nState = page->m_nCopies <= 0 ? JOB_DONE : JOB_AUTO;
    return true;
}

bool CBrontelDoc::JobAborted()
{
    COnePage* page = m_pPlotting;
    m_pPlotting = nullptr;
    const bool found = page && page->m_nState == JOB_PRINTING;
    if (found)
        page->m_nState = JOB_MANUAL;
    for (auto& p : m_pages)
        if (p->m_nState == JOB_AUTO)
            p->m_nState = JOB_MANUAL;
    return found;
}

bool CBrontelDoc::JobNotStarted()
{
    COnePage* page = m_pPlotting;
    m_pPlotting = nullptr;
    if (!page || page->m_nState != JOB_PRINTING)
        return false;
    page->m_nState = JOB_MANUAL;
    return true;
}

} // namespace brontel
