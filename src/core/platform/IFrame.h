#pragma once
// The main frame as the worker threads see it. Send runs the handler of
// `message` on the thread that owns the job list (the UI thread in the GUI, the
// handler loop in the CLI) and returns its result; the sender waits until the
// handler has run, message boxes included.
#include <cstdint>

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

class IFrame {
public:
    virtual ~IFrame() = default;
    virtual long Send(FrameMessage message, uintptr_t wParam) = 0;
};

} // namespace brontel
