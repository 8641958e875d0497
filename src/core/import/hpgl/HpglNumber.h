#pragma once
#include <cstddef>

namespace brontel {

// Converts a number token (bytes from "0123456789.+-") the way a standard
// decimal text-to-double conversion reads it: the longest valid prefix
// counts, so "1-2" gives 1 and a lone "-" gives 0. Independent of the C
// locale. A magnitude beyond the double range gives +-infinity, a value
// too small for it +-0.
double ParseHpglNumber(const char* first, const char* last);

} // namespace brontel
