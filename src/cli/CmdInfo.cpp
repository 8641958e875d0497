#include "cli/Commands.h"
#include "cli/LoadPage.h"

#include <cstdio>

namespace brontel::cli {

namespace {
void PrintInfo(const COnePage& page)
{
    std::printf("{\"curves\":%zu,\"points\":%zu,\"min_x\":%d,\"min_y\":%d,\"max_x\":%d,\"max_y\":%d}\n",
                page.m_curves.size(), page.PointCount(), page.m_nMinX, page.m_nMinY, page.m_nMaxX,
                page.m_nMaxY);
}
} // namespace

// One line per job the file gives: one for a drawing, one per stored job for
// a task file. A file without a drawing fails.
int RunInfo(const CliOptions& options, std::span<const std::string> args)
{
    if (args.size() != 1) {
        std::fputs("usage: brontel-cli info FILE\n", stderr);
        return kExitUsage;
    }
    PageList pages;
    if (!LoadJobPages(options, args[0], pages))
        return kExitFailed;
    for (const auto& page : pages)
        PrintInfo(*page);
    return kExitOk;
}

} // namespace brontel::cli
