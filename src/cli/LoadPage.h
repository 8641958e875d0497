#pragma once
#include "cli/CliOptions.h"
#include "model/PageArchive.h"

#include <span>
#include <string>

namespace brontel::cli {

// Appends the jobs `file` gives to `pages`, as the job list would add the
// file (see centre/JobFiles.h). A file with nothing to plot adds no page and
// counts as read only with `allowEmpty` (the inspecting commands show it
// empty). On failure prints one line naming the file and the reason on
// stderr and returns false.
bool LoadJobPages(const CliOptions& options, const std::string& file, PageList& pages, bool allowEmpty = false);

// Every file in order; false at the first one that cannot be read.
bool LoadJobList(const CliOptions& options, std::span<const std::string> files, PageList& pages);

} // namespace brontel::cli
