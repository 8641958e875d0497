#include "centre/PlotCancel.h"

namespace brontel {

namespace {

// A queued code goes out before the plot thread's next band query, well
// within this; only a lost one is queued again.
constexpr std::chrono::seconds kRequeueAfter {2};

} // namespace

PlotCancel::PlotCancel(PlotCentre& centre, std::chrono::milliseconds bound)
    : m_centre(centre), m_deadline(Clock::now() + bound), m_jobWasRunning(centre.PlotRunning())
{
    for (const auto& page : centre.Doc().Pages())
        if (page->m_nState == JOB_AUTO)
            page->m_nState = JOB_MANUAL;
}

PlotCancel::Step PlotCancel::Advance()
{
    const auto now = Clock::now();
    const PanelSnapshot snapshot = m_centre.Snapshot();
    m_jobWasRunning = m_jobWasRunning || snapshot.plotRunning;
    if (snapshot.online && !snapshot.plotRunning && snapshot.State() == state::Ready)
        return Step::Ready;
    if (now > m_deadline)
        return Step::TimedOut;
    if (!snapshot.online || !snapshot.plotRunning)
        return Step::Waiting;  // the link comes back, or the plotter finishes on its own
    if (snapshot.State() == state::Plotting && now >= m_nextPause) {
        if (m_centre.ClickButton(PanelButton::Pause))
            m_nextPause = now + kRequeueAfter;
    } else if (snapshot.State() == state::Paused && now >= m_nextCancel) {
        if (m_centre.ClickButton(PanelButton::DeleteJob))
            m_nextCancel = now + kRequeueAfter;
    }
    return Step::Waiting;
}

} // namespace brontel
