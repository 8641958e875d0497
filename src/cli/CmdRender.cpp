#include "cli/Commands.h"
#include "cli/LoadPage.h"
#include "cli/LogText.h"
#include "png/PngRender.h"
#include "raster/RenderJob.h"

#include <cstdio>

namespace brontel::cli {

// What the plotter would print of the file's (first) job: the page prepared
// as the plot start prepares it, every band built, compressed and decoded
// back from its stream into a 1-bit PNG written band by band.
int RunRender(const CliOptions& options, std::span<const std::string> args)
{
    std::string file;
    std::string out;
    bool bands = false;
    bool usage = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == "--bands")
            bands = true;
        else if (file.empty())
            file = args[i];
        else
            usage = true;
    }
    if (usage || file.empty() || (out.empty() && !bands)) {
        std::fputs("usage: brontel-cli render FILE [-o OUT.png] [--bands]\n", stderr);
        return kExitUsage;
    }
    PageList pages;
    if (!LoadJobPages(options, file, pages))
        return kExitFailed;
    COnePage& page = *pages.front();  // a file without a drawing failed to load
    const RenderJobResult r = out.empty() ? RenderPage(page, options.machine, nullptr)
                                          : RenderPageToPng(page, options.machine, out);
    if (!r.ok) {
        std::fprintf(stderr, "brontel-cli: %s: %s\n", EscapeForLog(out.empty() ? file : out).c_str(),
                     EscapeForLog(r.error).c_str());
        return kExitFailed;
    }
    if (bands)
        std::printf("%s\n", BandsJson(r.summary).c_str());
    return kExitOk;
}

} // namespace brontel::cli
