#include "cli/LoadPage.h"

#include "import/hpgl/CHpglFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace brontel::cli {

bool LoadPreparedPage(const CliOptions& options, const std::string& file, COnePage& page)
{
    CHpglFile reader(options.programDir);
    reader.path = file;
    const int result = reader.Read();
    if (result != kHpglOk) {
        std::string reason = DescribeHpglResult(result);
        struct stat st {};
        if (result == kHpglCannotOpen && ::stat(file.c_str(), &st) != 0)
            reason = std::strerror(errno);
        else if (result == kHpglCannotOpen && S_ISDIR(st.st_mode))
            reason = "is a directory";
        if (result == kHpglFontUnavailable)
            reason += " (in " + options.programDir + ")";
        std::fprintf(stderr, "brontel-cli: %s: %s\n", file.c_str(), reason.c_str());
        return false;
    }
    reader.BuildPage(page, true);
    page.Clean();
    page.CalcExtents();
    page.Normalize();
    return true;
}

} // namespace brontel::cli
