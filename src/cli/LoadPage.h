#pragma once
#include "cli/CliOptions.h"
#include "model/COnePage.h"

#include <string>

namespace brontel::cli {

// Reads `file` into `page` and prepares it as the job list would for now:
// Clean, CalcExtents, Normalize. On failure prints one line naming the
// file and the reason on stderr and returns false.
bool LoadPreparedPage(const CliOptions& options, const std::string& file, COnePage& page);

} // namespace brontel::cli
