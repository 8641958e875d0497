// brontel-cli plot: the files as Auto jobs through the real engine to the
// plotter, until every job is done or has ended abnormally.
#include "cli/CliCentre.h"
#include "cli/Commands.h"
#include "cli/LogText.h"
#include "cli/LinkOptions.h"
#include "cli/ProgramLock.h"
#include "cli/ProgressPrinter.h"
#include "cli/SignalStop.h"

#include "centre/PlotCancel.h"
#include "link/Protocol.h"
#include "settings/Language.h"

#include <charconv>
#include <cstdio>
#include <memory>

namespace brontel::cli {

namespace {

// How long an interrupted run waits for the plotter to be ready again.
constexpr std::chrono::seconds kCancelBound {30};

constexpr char kPlotUsage[] = "usage: brontel-cli plot FILE... [--tcp ADDR[:PORT] | --usb] [--copies N] [--max-seconds N]\n";

bool Finished(const CBrontelDoc& doc)
{
    for (const auto& page : doc.Pages())
        if (page->m_nState == JOB_AUTO || page->m_nState == JOB_PRINTING)
            return false;
    return true;
}

bool AllDone(const CBrontelDoc& doc)
{
    for (const auto& page : doc.Pages())
        if (page->m_nState != JOB_DONE)
            return false;
    return true;
}

} // namespace

int RunPlot(const CliOptions& options, std::span<const std::string> args)
{
    LinkOptions link;
    std::vector<std::string> rest;
    std::string error;
    if (!ParseLinkOptions(args, link, rest, error)) {
        std::fprintf(stderr, "brontel-cli: %s\n%s", error.c_str(), kPlotUsage);
        return kExitUsage;
    }
    int copies = 1;
    std::vector<std::string> files;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--copies" && i + 1 < rest.size()) {
            const std::string& v = rest[++i];
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), copies);
            if (ec != std::errc() || end != v.data() + v.size() || copies < 1) {
                std::fprintf(stderr, "brontel-cli: --copies: bad number '%s'\n%s", EscapeForLog(v).c_str(), kPlotUsage);
                return kExitUsage;
            }
        } else if (rest[i].starts_with("--")) {
            std::fprintf(stderr, "brontel-cli: plot: unknown option '%s'\n%s", EscapeForLog(rest[i]).c_str(), kPlotUsage);
            return kExitUsage;
        } else {
            files.push_back(rest[i]);
        }
    }
    if (files.empty()) {
        std::fputs(kPlotUsage, stderr);
        return kExitUsage;
    }

    // A serve (or another plot) on this directory drives the same plotter.
    const auto lock = LockProgramDir(options);
    if (!lock)
        return kExitFailed;

    // The files as the operator's add-file command adds them, each job
    // Auto (AutoStart forced on) with the copies asked for. Nothing is
    // plotted unless every file can be.
    CliCentre cliCentre(options, link);
    PlotCentre& centre = *cliCentre;
    bool readable = true;
    for (const AddedFile& added : centre.AddFiles(files)) {
        if (!added.ok()) {
            std::fprintf(stderr, "brontel-cli: %s: %s\n", EscapeForLog(added.path).c_str(), EscapeForLog(added.error).c_str());
            readable = false;
        }
    }
    if (!readable)
        return kExitFailed;
    for (const auto& page : centre.Doc().Pages()) {
        page->m_nState = JOB_AUTO;
        page->m_nCopies = copies;
    }

    // No folder thread: exactly the files given are plotted, and no
    // autosaved list comes back into this run.
    CatchStopSignals();
    centre.Start(false);
    ProgressPrinter progress(stdout);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(link.maxSeconds);
    int status = kExitOk;
    std::unique_ptr<PlotCancel> cancel;
    for (;;) {
        centre.Pump(std::chrono::milliseconds(50));
        progress.Update(centre);
        if (StopSignals() > 1) {
            // The operator will not wait: leave the plotter as it is.
            StopSignalsKill();
            std::fputs("brontel-cli: interrupted again: quitting without waiting for the plotter\n", stderr);
            status = kExitFailed;
            break;
        }
        if (StopRequested() && !cancel) {
            std::fputs("brontel-cli: interrupted: cancelling, waiting for the plotter to be ready "
                       "(interrupt again to quit at once)\n", stderr);
            cancel = std::make_unique<PlotCancel>(centre, kCancelBound);
        }
        if (cancel) {
            const PlotCancel::Step step = cancel->Advance();
            if (step == PlotCancel::Step::Waiting)
                continue;
            if (step == PlotCancel::Step::Ready)
                std::fputs(cancel->JobWasRunning() ? "brontel-cli: interrupted: the job was cancelled; the plotter is ready\n"
                                                   : "brontel-cli: interrupted: the plotter is ready\n",
                           stderr);
            else
                std::fprintf(stderr, "brontel-cli: interrupted: the plotter was not ready within %lld s (now: %s)\n",
                             static_cast<long long>(kCancelBound.count()),
                             StatusText(centre.Snapshot(), kLangEnglish).c_str());
            status = kExitFailed;
            break;
        }
        // The engine is done with a job when the plotter starts finishing
        // it; the paper is out when the plotter is ready again.
        const bool plotterFinishing = centre.State().bOnline.load() && centre.State().byLastStatus.load() == state::Finishing;
        if (Finished(centre.Doc()) && !centre.PlotRunning() && !plotterFinishing)
            break;
        if (link.maxSeconds > 0 && std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "brontel-cli: gave up after %d s\n", link.maxSeconds);
            status = kExitFailed;
            break;
        }
    }
    progress.Finish();
    centre.Close(false);
    if (status == kExitOk && !AllDone(centre.Doc()))
        status = kExitFailed;
    return status;
}

} // namespace brontel::cli
