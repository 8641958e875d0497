#include "cli/FilesAndOutput.h"

namespace brontel::cli {

bool ParseFilesAndOutput(std::span<const std::string> args, FilesAndOutput& parsed)
{
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size())
            parsed.out = args[++i];
        else if (args[i] != "--")
            parsed.files.push_back(args[i]);
    }
    return !parsed.files.empty() && !parsed.out.empty();
}

} // namespace brontel::cli
