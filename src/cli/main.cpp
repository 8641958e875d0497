// brontel-cli: the headless front end over the core.
#include "cli/CliOptions.h"
#include "cli/Commands.h"
#include "cli/LogText.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace brontel::cli;

namespace {

void PrintUsage(std::FILE* to)
{
    std::fputs("usage: brontel-cli [--home DIR] [--set KEY=VALUE]... COMMAND ARGS...\n"
               "       brontel-cli --help | --version\n", to);
    for (const CliCommand& c : Commands())
        std::fprintf(to, "  %s\n", c.usage);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    CliOptions options;
    std::string error;
    if (!ParseCommonOptions(args, options, error)) {
        std::fprintf(stderr, "brontel-cli: %s\n", EscapeForLog(error).c_str());
        return kExitUsage;
    }
    if (!args.empty() && args[0] == "--version") {
        // BRONTEL_VERSION is the project's version (cmake/Install.cmake).
        std::printf("brontel-cli %s\n", BRONTEL_VERSION);
        return kExitOk;
    }
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        PrintUsage(args.empty() ? stderr : stdout);
        return args.empty() ? kExitUsage : kExitOk;
    }
    for (const CliCommand& c : Commands()) {
        if (args[0] == c.name)
            return c.run(options, std::span<const std::string>(args).subspan(1));
    }
    std::fprintf(stderr, "brontel-cli: unknown command '%s'\n", EscapeForLog(args[0]).c_str());
    PrintUsage(stderr);
    return kExitUsage;
}
