#pragma once
#include "settings/Startup.h"

#include <string>
#include <vector>

namespace brontel::cli {

// Options common to every subcommand.
struct CliOptions {
    StartupOptions startup;  // --home DIR and the --set KEY=VALUE overrides, in order
    std::string programDir;  // resolved: --home, else BRONTEL_HOME, else the executable's directory; ends in '/'
};

// Takes --home and --set out of `args` (anywhere before a "--"); what is
// left is the subcommand and its arguments. False with `error` set on a
// malformed option or a program directory that cannot be found.
bool ParseCommonOptions(std::vector<std::string>& args, CliOptions& options, std::string& error);

} // namespace brontel::cli
