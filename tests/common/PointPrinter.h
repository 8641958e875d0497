#pragma once
// Readable CPoint values in test names and failure messages.
#include "model/Geometry.h"

#include <ostream>

namespace brontel {

inline void PrintTo(const CPoint& p, std::ostream* os)
{
    *os << '(' << p.x << ", " << p.y << ')';
}

} // namespace brontel
