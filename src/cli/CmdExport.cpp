#include "cli/Commands.h"
#include "cli/LoadPage.h"
#include "export/PltWriter.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace brontel::cli {

// Pages without curves are left out, as the job list never takes them.
int RunExport(const CliOptions& options, std::span<const std::string> args)
{
    std::vector<std::string> files;
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] != "--")
            files.push_back(args[i]);
    }
    if (files.empty() || out.empty()) {
        std::fputs("usage: brontel-cli export FILE... -o OUT\n", stderr);
        return kExitUsage;
    }
    PageList pages;
    for (const std::string& f : files) {
        auto page = std::make_unique<COnePage>();
        if (!LoadPreparedPage(options, f, *page))
            return kExitFailed;
        if (!page->m_curves.empty())
            pages.push_back(std::move(page));
    }
    if (ExportList(out, pages) != kPltWriteOk) {
        std::fprintf(stderr, "brontel-cli: %s: cannot write the file\n", out.c_str());
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace brontel::cli
