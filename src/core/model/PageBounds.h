#pragma once
// The size a page may have. A roll is tens of metres long, but a few bytes
// of HP-GL can span the whole 32-bit range (54 km); rendering that would run
// for minutes and cut millions of bands. A bound far above any roll refuses
// such a drawing before it costs anything, and keeps every distance between
// its points well inside 32 bits.
#include "model/COnePage.h"

#include <cstdint>
#include <string>

namespace brontel {

// 1,000 m in plotter units (40 per millimetre), along X and across Y alike.
inline constexpr int64_t kMaxPageSpan = 40'000'000;

// Empty when the page's points span at most kMaxPageSpan on both axes;
// otherwise why the page is refused, for the operator. Works from the
// points, not the stored extents, which a reader may not have set yet.
std::string PageSpanProblem(const COnePage& page);

} // namespace brontel
