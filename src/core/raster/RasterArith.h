#pragma once
// Exact integer helpers of the line rasteriser (engine-internal).
#include <cmath>
#include <cstdint>
#include <limits>

namespace brontel::raster {

// Products of two 33-bit pixel deltas need more than 64 bits: coordinates
// can be anywhere in the 32-bit range, whatever the page holds.
__extension__ using Int128 = __int128;

inline int64_t ClampTo64(Int128 v)
{
    constexpr Int128 kMax = std::numeric_limits<int64_t>::max();
    constexpr Int128 kMin = std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v > kMax ? kMax : (v < kMin ? kMin : v));
}

// Both for b > 0.
inline int64_t FloorDiv(Int128 a, Int128 b)
{
    Int128 q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return ClampTo64(q);
}

inline int64_t CeilDiv(Int128 a, Int128 b)
{
    Int128 q = a / b;
    if (a % b != 0 && a > 0)
        ++q;
    return ClampTo64(q);
}

inline int64_t FloorDiv64(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && (a < 0) ? 1 : 0);
}

inline int64_t CeilDiv64(int64_t a, int64_t b)
{
    return a / b + ((a % b != 0) && (a > 0) ? 1 : 0);
}

// Largest m with m * m < n, for n >= 1.
inline Int128 SqrtBelow(Int128 n)
{
    Int128 m = static_cast<Int128>(std::sqrt(static_cast<long double>(n)));
    while (m > 0 && m * m >= n)
        --m;
    while ((m + 1) * (m + 1) < n)
        ++m;
    return m;
}

} // namespace brontel::raster
