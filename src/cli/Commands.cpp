#include "cli/Commands.h"

namespace brontel::cli {

// Each subcommand lives in its own Cmd*.cpp; adding one is its declaration
// here and one line in the table.
int RunInfo(const CliOptions&, std::span<const std::string>);
int RunDump(const CliOptions&, std::span<const std::string>);
int RunExport(const CliOptions&, std::span<const std::string>);
int RunTask(const CliOptions&, std::span<const std::string>);
int RunRender(const CliOptions&, std::span<const std::string>);

namespace {
constexpr CliCommand kCommands[] = {
    {"info", RunInfo, "info FILE                 one line of JSON: curves, points, extents"},
    {"dump", RunDump, "dump FILE                 one line per curve: pen style x,y x,y ..."},
    {"export", RunExport, "export FILE... -o OUT     the job list the files make, as one HP-GL file"},
    {"task", RunTask, "task FILE... -o OUT.sptask the job list the files make, as a task file"},
    {"render", RunRender, "render FILE [-o OUT.png] [--bands]  what the plotter prints; --bands: band geometry as JSON"},
};
} // namespace

std::span<const CliCommand> Commands()
{
    return kCommands;
}

} // namespace brontel::cli
