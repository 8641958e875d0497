#pragma once
#include "model/Geometry.h"

#include <cstdint>

namespace brontel {

// Degree/radian conversions of text use this rounded value of pi, so that
// label geometry comes out identical to plots made by earlier versions.
inline constexpr double kTextPi = 3.14159265359;

// Maps local font units to plotter units for one line of text: the local
// baseline Y = 0 lies one character height below the reference point along
// the text's upward direction, a local height of fullHeight maps to the
// character height, and the whole is turned by the direction.
class GlyphPlacement {
public:
    GlyphPlacement(CPoint ref, double heightCm, double directionDeg, int64_t fullHeight);
    CPoint Map(int64_t x, int64_t y) const;

private:
    CPoint m_ref;
    double m_sin;
    double m_cos;
    double m_unitsPerPlot;  // local units per plotter unit
    double m_fullHeight;
};

} // namespace brontel
