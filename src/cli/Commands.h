#pragma once
#include "cli/CliOptions.h"

#include <span>
#include <string>

namespace brontel::cli {

// A subcommand: returns the process exit status (0 success, 1 failure, 2 usage).
using CommandFn = int (*)(const CliOptions& options, std::span<const std::string> args);

struct CliCommand {
    const char* name;
    CommandFn run;
    const char* usage;
};

std::span<const CliCommand> Commands();

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

} // namespace brontel::cli
