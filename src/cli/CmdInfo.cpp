#include "cli/Commands.h"
#include "cli/LoadPage.h"

#include <cstdio>

namespace brontel::cli {

int RunInfo(const CliOptions& options, std::span<const std::string> args)
{
    if (args.size() != 1) {
        std::fputs("usage: brontel-cli info FILE\n", stderr);
        return kExitUsage;
    }
    COnePage page;
    if (!LoadPreparedPage(options, args[0], page))
        return kExitFailed;
    std::printf("{\"curves\":%zu,\"points\":%zu,\"min_x\":%d,\"min_y\":%d,\"max_x\":%d,\"max_y\":%d}\n",
                page.m_curves.size(), page.PointCount(), page.m_nMinX, page.m_nMinY, page.m_nMaxX,
                page.m_nMaxY);
    return kExitOk;
}

} // namespace brontel::cli
