#pragma once
// The main frame's message handlers as core logic: everything the worker
// threads ask of the job list. Runs only on the thread that owns the job list
// (the front end's IFrame::Send brings every message there); front ends only
// refresh their views when told to.
#include "model/CBrontelDoc.h"
#include "platform/IFrame.h"
#include "platform/IJobListView.h"
#include "platform/IUserNotifier.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace brontel {

// What the handlers need of the plot engine.
class IPlotEngine {
public:
    virtual ~IPlotEngine() = default;
    virtual bool PlotRunning() const = 0;
    virtual uint8_t LastStatus() const = 0;
    // Prepares the working page from `page` and starts the plot thread;
    // 0 started, -1 refused (the engine has told the user why).
    virtual int StartJob(const COnePage& page) = 0;
    // The plot thread has reported its end: empty the working page and forget
    // the thread, so the next job may start.
    virtual void PlotEnded() = 0;
};

class JobController {
public:
    // Scans plot directory 1 (which = 0) or 2 (which = 1); returns the
    // handler's result.
    using ScanFn = std::function<long(int which)>;

    // `notifier` hears what goes wrong with the saved job list.
    JobController(CBrontelDoc& doc, IPlotEngine& engine, IJobListView& view, IUserNotifier& notifier,
                  const std::atomic<bool>& exiting, std::string autoTaskFile);

    void SetScanner(ScanFn scan) { m_scan = std::move(scan); }

    // Runs the handler of one frame message and returns its result.
    long Handle(FrameMessage message, uintptr_t wParam);

    long OnPlotDone(uintptr_t how);
    long OnStartNextJob();
    long OnLoadAutosave();
    long OnDeleteDoneJobs();
    long OnScanPlotDir(uintptr_t which);

    // The job-list part of closing, after the closing flag is set: a
    // non-empty list goes to the automatic task file; with an empty list no
    // such file is left. False when it could not be written (the caller
    // tells the user; nothing else is lost).
    bool SaveOnClose(std::string* error = nullptr);

    CBrontelDoc& Doc() { return m_doc; }

private:
    CBrontelDoc& m_doc;
    IPlotEngine& m_engine;
    IJobListView& m_view;
    IUserNotifier& m_notifier;
    const std::atomic<bool>& m_exiting;
    std::string m_autoTaskFile;
    ScanFn m_scan;
};

} // namespace brontel
