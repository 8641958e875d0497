#pragma once
// The main frame as the worker threads see it. Send runs the handler of
// `message` on the thread that owns the job list (the UI thread in the GUI, the
// handler loop in the CLI) and returns its result; the sender waits until the
// handler has run, message boxes included.
//
// Once the frame has shut down (the program is closing and no handler will
// run again), Send returns kFrameGone at once without running anything, so a
// worker thread never waits for a frame that is gone.
#include <cstdint>
#include <limits>

namespace brontel {

enum FrameMessage : unsigned {
    WM_TRAY_NOTIFY = 1125,
    WM_PLOT_DONE = 1126,
    WM_PLOT_PROGRESS = 1127,
    WM_SCAN_PLOT_DIR = 1128,
    WM_START_NEXT_JOB = 1129,
    WM_LOAD_AUTOSAVE = 1130,
    WM_DELETE_DONE_JOBS = 1131,
};

// WM_PLOT_DONE's wParam: how the job ended.
enum PlotDoneHow : uintptr_t {
    kPlotFinished = 1,    // every band plotted: one copy less
    kPlotAborted = 2,     // ended abnormally: the job and every Auto job become Manual
    kPlotNotStarted = 3,  // the plotter did not take the job: it alone becomes Manual
};

inline constexpr long kFrameGone = std::numeric_limits<long>::min();

class IFrame {
public:
    virtual ~IFrame() = default;
    virtual long Send(FrameMessage message, uintptr_t wParam) = 0;
};

} // namespace brontel
