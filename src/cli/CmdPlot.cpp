// brontel-cli plot: the files as Auto jobs through the real engine to the
// plotter, until every job is done or has ended abnormally.
#include "cli/Commands.h"
#include "cli/LinkOptions.h"
#include "cli/PlotCentre.h"
#include "cli/ProgressPrinter.h"
#include "cli/SignalStop.h"

#include "import/hpgl/CHpglFile.h"
#include "model/PagePrepare.h"

#include <charconv>
#include <cstdio>

namespace brontel::cli {

namespace {

constexpr char kPlotUsage[] = "usage: brontel-cli plot FILE... [--tcp ADDR[:PORT] | --usb] [--copies N] [--max-seconds N]\n";

// The user's add-file preparation, with AutoStart on whatever the settings say.
std::unique_ptr<COnePage> LoadJob(const CSettings& settings, const std::string& file, int copies)
{
    CHpglFile reader(settings.m_strAppDir);
    reader.path = file;
    if (const int result = reader.Read(); result != kHpglOk) {
        std::fprintf(stderr, "brontel-cli: %s: %s\n", file.c_str(), DescribeHpglResult(result));
        return nullptr;
    }
    auto page = std::make_unique<COnePage>();
    reader.BuildPage(*page, true);
    PrepareSettings prepare;
    prepare.PaperLenMm = settings.m_nPaperLenMm;
    prepare.PltFileUnit = settings.m_nPltFileUnit;
    prepare.AutoRotate = settings.m_bAutoRotate;
    prepare.AutoStart = 1;
    if (!PrepareUserHpglPage(*page, prepare)) {
        std::fprintf(stderr, "brontel-cli: %s: nothing to plot (no curves)\n", file.c_str());
        return nullptr;
    }
    page->m_nCopies = copies;
    return page;
}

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
                std::fprintf(stderr, "brontel-cli: --copies: bad number '%s'\n%s", v.c_str(), kPlotUsage);
                return kExitUsage;
            }
        } else if (rest[i].starts_with("--")) {
            std::fprintf(stderr, "brontel-cli: plot: unknown option '%s'\n%s", rest[i].c_str(), kPlotUsage);
            return kExitUsage;
        } else {
            files.push_back(rest[i]);
        }
    }
    if (files.empty()) {
        std::fputs(kPlotUsage, stderr);
        return kExitUsage;
    }

    StartupOptions startup = options.startup;
    AddLinkOverrides(link, startup);
    StartupResult started = StartUp(startup);
    if (!started.ok) {
        std::fprintf(stderr, "brontel-cli: %s\n", started.error.c_str());
        return kExitFailed;
    }
    for (const std::string& w : started.warnings)
        std::fprintf(stderr, "brontel-cli: warning: %s\n", w.c_str());

    EthOptions eth;
    eth.port = link.port;
    PlotCentre centre(std::move(started.settings), started.machine, eth);
    for (const std::string& file : files) {
        auto page = LoadJob(centre.Settings(), file, copies);
        if (!page)
            return kExitFailed;
        centre.Doc().AddPage(std::move(page));
    }

    // No folder thread: exactly the files given are plotted, and no
    // autosaved list comes back into this run.
    CatchStopSignals();
    centre.Start(false);
    ProgressPrinter progress(stdout);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(link.maxSeconds);
    int status = kExitOk;
    for (;;) {
        centre.Pump(std::chrono::milliseconds(50));
        progress.Update(centre.State(), centre.Doc());
        if (Finished(centre.Doc()) && !centre.PlotRunning())
            break;
        if (StopRequested()) {
            std::fputs("brontel-cli: interrupted\n", stderr);
            status = kExitFailed;
            break;
        }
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
