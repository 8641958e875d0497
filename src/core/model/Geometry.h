#pragma once
#include <cstdint>

namespace brontel {

// A vertex in plotter units (0.025 mm): X along the paper feed, Y across it.
struct CPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

// A screen rectangle; left and top inclusive, right and bottom exclusive.
struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool Contains(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    CRect Normalized() const;
};

inline CRect CRect::Normalized() const
{
    CRect r = *this;
    if (r.left > r.right) { r.left = right; r.right = left; }
    if (r.top > r.bottom) { r.top = bottom; r.bottom = top; }
    return r;
}

} // namespace brontel
