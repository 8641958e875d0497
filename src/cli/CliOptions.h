#pragma once
#include <string>
#include <utility>
#include <vector>

namespace brontel::cli {

// Options common to every subcommand.
struct CliOptions {
    std::string programDir;  // --home DIR, else BRONTEL_HOME, else the executable's directory; ends in '/'
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE, in order
};

// Takes --home and --set out of `args` (anywhere before a "--"); what is
// left is the subcommand and its arguments. False with `error` set on a
// malformed option.
bool ParseCommonOptions(std::vector<std::string>& args, CliOptions& options, std::string& error);

} // namespace brontel::cli
