#pragma once
// Stopping a run (brontel-cli plot's Ctrl-C): no further job starts, the
// job on the plotter is cancelled the way the panel would (the plotter takes
// cancel only while paused, so a plotting job is paused first), and the
// plotter is waited for until it is ready again, so the next run finds it
// idle. Bounded: the plotter may never answer.
//
// On the thread that owns the job list, between two pumps of the centre.
#include "centre/PlotCentre.h"

#include <chrono>

namespace brontel {

class PlotCancel {
public:
    enum class Step {
        Waiting,
        Ready,     // no plot thread and the plotter reports ready
        TimedOut,  // not ready within the bound
    };

    // Turns the Auto jobs Manual so the job starter takes none of them.
    PlotCancel(PlotCentre& centre, std::chrono::milliseconds bound);

    // Queues pause or cancel when the plotter is in the state that takes it
    // (again after a while, should a code have been lost), and says whether
    // the plotter is back.
    Step Advance();

    // Whether a job was running when the cancel began.
    bool JobWasRunning() const { return m_jobWasRunning; }

private:
    using Clock = std::chrono::steady_clock;

    PlotCentre& m_centre;
    Clock::time_point m_deadline;
    Clock::time_point m_nextPause {};
    Clock::time_point m_nextCancel {};
    bool m_jobWasRunning = false;
};

} // namespace brontel
