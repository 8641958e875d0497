#pragma once
// The job-list command that merges the marked jobs into one page.
#include "model/PageArchive.h"

#include <memory>

namespace brontel {

inline constexpr const char* kCombinationName = "Combination";

// Lays the marked pages one behind the other along X, in list order, with a
// dashed line across the paper at every joint, on a new page named
// "Combination" (page defaults: Manual, 1 copy, created now). Null when no
// page is marked: an empty job helps nobody.
std::unique_ptr<COnePage> MergeMarkedPages(const PageList& pages);

} // namespace brontel
