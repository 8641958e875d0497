#pragma once
// A rectangle of 1-bit pixels the line rasteriser draws into: the columns
// [colOrigin, colOrigin + width) of rows [0, rows), one bit per pixel, the
// most significant bit of a byte its leftmost column. A band is the window
// at colOrigin = band * step, 320 columns wide; the whole page drawn at once
// is a window as wide as the page. Drawing computes every pixel from the
// page's own coordinates and only then clips to the window, so a curve's
// pixels do not depend on where windows begin.
#include "raster/RowSet.h"

#include <cstdint>

namespace brontel {

struct BitmapWindow {
    uint8_t* bits = nullptr;      // rows * stride bytes, owned by the caller
    int stride = 0;               // bytes per row, at least (width + 7) / 8
    int64_t colOrigin = 0;
    int width = 0;
    int rows = 0;
    uint64_t* inkRows = nullptr;  // RowSet: every row that gets ink is added

    int64_t ColEnd() const { return colOrigin + width; }

    void SetPixel(int64_t col, int64_t row)
    {
        const int64_t x = col - colOrigin;
        bits[row * stride + (x >> 3)] |= static_cast<uint8_t>(0x80u >> (x & 7));
        RowSetAdd(inkRows, row);
    }

    // Columns first ... last (inclusive, already inside the window) of one row.
    void FillSpan(int64_t first, int64_t last, int64_t row)
    {
        const int64_t x0 = first - colOrigin;
        const int64_t x1 = last - colOrigin;
        uint8_t* line = bits + row * stride;
        const int64_t b0 = x0 >> 3;
        const int64_t b1 = x1 >> 3;
        const uint8_t head = static_cast<uint8_t>(0xFFu >> (x0 & 7));
        const uint8_t tail = static_cast<uint8_t>(0xFFu << (7 - (x1 & 7)));
        if (b0 == b1) {
            line[b0] |= head & tail;
        } else {
            line[b0] |= head;
            for (int64_t b = b0 + 1; b < b1; ++b)
                line[b] = 0xFF;
            line[b1] |= tail;
        }
        RowSetAdd(inkRows, row);
    }
};

} // namespace brontel
