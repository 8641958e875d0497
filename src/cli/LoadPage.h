#pragma once
#include "cli/CliOptions.h"
#include "model/PageArchive.h"

#include <string>

namespace brontel::cli {

// Appends the jobs `file` contributes to `pages`: a task file (*.sptask) its
// pages as stored; a DXF or HP-GL file its page prepared the way the job
// list prepares a file the user adds (which may discard a page without curves).
// On failure prints one line naming the file and the reason on stderr and
// returns false.
bool LoadJobPages(const CliOptions& options, const std::string& file, PageList& pages);

// Every file in order; false at the first one that cannot be read.
bool LoadJobList(const CliOptions& options, std::span<const std::string> files, PageList& pages);

} // namespace brontel::cli
