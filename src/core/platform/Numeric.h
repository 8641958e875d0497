#pragma once
// Conversions from floating point back to plotter coordinates. Coordinates
// are signed 32-bit and floating results are truncated toward zero; values
// beyond the 32-bit range saturate instead of invoking undefined behaviour,
// and NaN becomes 0.
#include <cmath>
#include <cstdint>
#include <limits>

namespace brontel {

inline int32_t TruncToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

inline int32_t ClampToInt(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// floor(v + 0.5): ties go toward plus infinity (-1.5 -> -1, 2.5 -> 3).
// A magnitude above 5e75 gives 1, as the HP-GL dialect defines it.
inline int32_t RoundHalfUp(double v)
{
    if (std::fabs(v) > 5e75)
        return 1;
    return TruncToInt(std::floor(v + 0.5));
}

// Ties away from zero (-1.5 -> -2, 1.5 -> 2); used by glyph placement.
inline int32_t RoundHalfAway(double v)
{
    return TruncToInt(std::round(v));
}

} // namespace brontel
