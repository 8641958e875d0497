#pragma once
// A marker-like page made up deterministically for benchmarks: a roll
// 1800 mm wide packed along its length with closed pattern pieces of a few
// hundred to a few thousand short segments each, every piece carrying a
// grain line and a few lines of label strokes.
#include "model/COnePage.h"

#include <memory>

namespace brontel::bench {

std::unique_ptr<COnePage> MakeMarkerPage(int lengthMetres, unsigned seed = 1);

} // namespace brontel::bench
