#pragma once
#include "model/Geometry.h"

namespace brontel {

// Receives the pen strokes of drawn text, in plotter units.
class IStrokeSink {
public:
    virtual void StrokeMoveTo(CPoint p) = 0;
    virtual void StrokeLineTo(CPoint p) = 0;

protected:
    ~IStrokeSink() = default;
};

} // namespace brontel
