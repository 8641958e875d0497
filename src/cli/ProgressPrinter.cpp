#include "cli/ProgressPrinter.h"

#include "cli/LogText.h"

#include "settings/Language.h"

#include <unistd.h>

namespace brontel::cli {

namespace {

std::string JobText(const COnePage& page, int before)
{
    switch (page.m_nState) {
    case JOB_AUTO:
        if (before == JOB_PRINTING)
            return "plotted, " + std::to_string(page.m_nCopies) + (page.m_nCopies == 1 ? " copy" : " copies") + " left";
        return "waiting";
    case JOB_PRINTING: return "printing";
    case JOB_DONE: return "done";
    case JOB_MANUAL:
        if (before == JOB_PRINTING)
            return "ended abnormally";
        return before == JOB_AUTO ? "stopped" : "manual";
    }
    return "state " + std::to_string(page.m_nState);
}

} // namespace

ProgressPrinter::ProgressPrinter(std::FILE* out) : m_out(out), m_live(::isatty(::fileno(out)) == 1) {}

void ProgressPrinter::PrintLine(const std::string& line)
{
    if (m_liveShown) {
        std::fputs("\r\x1b[K", m_out);
        m_liveShown = false;
    }
    std::fprintf(m_out, "%s\n", line.c_str());
}

void ProgressPrinter::Update(PlotCentre& centre)
{
    const CBrontelDoc& doc = centre.Doc();
    std::vector<Seen> now;
    const auto& pages = doc.Pages();
    for (size_t i = 0; i < pages.size(); ++i) {
        const COnePage* page = pages[i].get();
        int before = -1;
        for (const Seen& s : m_jobs)
            if (s.page == page)
                before = s.state;
        if (before != page->m_nState)
            PrintLine("job " + std::to_string(i + 1) + " " + EscapeForLog(page->m_strFile) + ": " + JobText(*page, before));
        now.push_back({page, page->m_nState});
    }
    m_jobs = std::move(now);

    const std::string status = StatusText(centre.Snapshot(), kLangEnglish);
    if (status != m_status && !status.empty()) {
        m_status = status;
        if (m_live) {
            std::fprintf(m_out, "\r\x1b[K%s", status.c_str());
            m_liveShown = true;
        } else {
            PrintLine(status);
        }
    }
    std::fflush(m_out);
}

void ProgressPrinter::Finish()
{
    if (m_liveShown)
        std::fputs("\n", m_out);
    m_liveShown = false;
    std::fflush(m_out);
}

} // namespace brontel::cli
