#include "driver/JobController.h"

#include "model/AutoTaskFile.h"

namespace brontel {

namespace {
constexpr char kAutoTaskTitle[] = "Brontel";
}

JobController::JobController(CBrontelDoc& doc, IPlotEngine& engine, IJobListView& view, IUserNotifier& notifier,
                             const std::atomic<bool>& exiting, std::string autoTaskFile)
    : m_doc(doc), m_engine(engine), m_view(view), m_notifier(notifier), m_exiting(exiting),
      m_autoTaskFile(std::move(autoTaskFile))
{
}

long JobController::Handle(FrameMessage message, uintptr_t wParam)
{
    switch (message) {
    case WM_PLOT_DONE: return OnPlotDone(wParam);
    case WM_SCAN_PLOT_DIR: return OnScanPlotDir(wParam);
    case WM_START_NEXT_JOB: return OnStartNextJob();
    case WM_LOAD_AUTOSAVE: return OnLoadAutosave();
    case WM_DELETE_DONE_JOBS: return OnDeleteDoneJobs();
    case WM_TRAY_NOTIFY:
    case WM_PLOT_PROGRESS:
        break;  // window matters, handled by the front end
    }
    return 0;
}

long JobController::OnPlotDone(uintptr_t how)
{
    // The job acted on is the one the engine was given; when it has left the
    // list meanwhile, no job changes.
    if (how == kPlotFinished)
        m_doc.JobFinished();
    else if (how == kPlotAborted)
        m_doc.JobAborted();
    else if (how == kPlotNotStarted)
        m_doc.JobNotStarted();
    m_engine.PlotEnded();
    if (how == kPlotFinished || how == kPlotAborted || how == kPlotNotStarted) {
        m_view.RefreshList();
        m_view.ShowPage(0);
    }
    return 1;
}

long JobController::OnStartNextJob()
{
    const auto result = m_doc.StartNextJob(m_engine.PlotRunning(), m_engine.LastStatus() == 1,
                                           [this](const COnePage& page) { return m_engine.StartJob(page) == 0; });
    if (result.removedEmpty || result.index >= 0)
        m_view.RefreshList();
    if (result.index >= 0) {
        m_view.ShowPage(result.index);
        return 0;
    }
    return -1;
}

long JobController::OnLoadAutosave()
{
    const auto result = RestoreAutoTaskFile(m_doc, m_autoTaskFile);
    if (result.outcome == AutoTaskLoad::Loaded) {
        m_view.RefreshList();
        m_view.ShowPage(0);
    }
    if (result.outcome == AutoTaskLoad::Failed) {
        std::string text = "the saved job list could not be read: " + result.error;
        if (!result.movedTo.empty())
            text += "; it is kept as " + result.movedTo;
        m_notifier.Warning(kAutoTaskTitle, text);
        return -1;
    }
    if (!result.error.empty())
        m_notifier.Warning(kAutoTaskTitle, "the restored job list could not be saved again: " + result.error);
    return 0;
}

long JobController::OnDeleteDoneJobs()
{
    if (m_exiting.load())
        return -1;
    const auto result = m_doc.DeleteDone(false);
    if (result.deleted > 0) {
        m_view.ShowPage(result.showIndex);
        m_view.RefreshList();
    }
    return 0;
}

long JobController::OnScanPlotDir(uintptr_t which)
{
    if (!m_scan)
        return 0;
    return m_scan(which == 0 ? 0 : 1);
}

bool JobController::SaveOnClose(std::string* error)
{
    // An empty list writes nothing, and removes a crash copy of an older list.
    const auto result = SaveAutoTaskFile(m_doc, m_autoTaskFile);
    if (!result.ok && error)
        *error = result.error;
    return result.ok;
}

} // namespace brontel
