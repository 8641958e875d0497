#pragma once
// `plot` and `serve` both drive the plotter the program directory is set up
// for, so only one of them runs per directory: each holds the directory's
// instance lock for its whole run.
#include "cli/CliOptions.h"

#include "platform/InstanceLock.h"

#include <memory>

namespace brontel::cli {

// The lock on the program directory, or null after telling stderr why not.
std::unique_ptr<InstanceLock> LockProgramDir(const CliOptions& options);

} // namespace brontel::cli
