#pragma once
// Consumes the files dropped into the two watched plot folders: each becomes
// a job, is optionally backed up as HP-GL, and is deleted. Runs on the thread
// that owns the job list (the handler of WM_SCAN_PLOT_DIR).
#include "autoplot/FileSettleWatch.h"
#include "model/CBrontelDoc.h"
#include "platform/IJobListView.h"
#include "settings/CSettings.h"

#include <string>

namespace brontel {

class PlotDirScanner {
public:
    PlotDirScanner(CBrontelDoc& doc, const CSettings& settings, IJobListView& view,
                   FileSettleWatch::Clock now = [] { return std::chrono::system_clock::now(); });

    // Scans plot directory 1 (which = 0, 0.025 mm files) or 2 (which = 1,
    // 0.0254 mm files). Returns 0.
    long ScanPlotDir(int which);

private:
    enum class Outcome { Consumed, Rejected, Later };

    Outcome TakeHpgl(const std::string& path, const std::string& name, int which);
    Outcome TakeDxf(const std::string& path);
    // A new job joins the list; the list goes to disk before the source file
    // is deleted, so a crash right after cannot lose the job. False (and the
    // job taken back) when the list could not be written.
    bool AddJob(std::unique_ptr<COnePage> page);
    void RemoveSource(const std::string& path);

    CBrontelDoc& m_doc;
    const CSettings& m_settings;
    IJobListView& m_view;
    FileSettleWatch m_watch[2];
};

} // namespace brontel
