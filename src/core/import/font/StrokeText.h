#pragma once
// Turning text bytes into pen strokes with the stroke fonts.
#include "import/font/CStrokeFont.h"
#include "import/font/GlyphPlacement.h"
#include "import/font/IStrokeSink.h"

#include <cstdint>
#include <span>

namespace brontel {

// Character height in centimetres and direction in degrees, as in force in the reader.
struct TextStyle {
    double heightCm = 0.375;
    double directionDeg = 0.0;
};

// Draws one line of text whose first character cell has its top-left corner
// at `ref`. Bytes of 0x80 and above pair with the next byte into a two-byte
// code; every other byte, and a high byte at the end, is a single-byte code.
// Missing glyphs draw nothing but still advance.
void DrawText(const CStrokeFont& font, const TextStyle& style, CPoint ref,
              std::span<const uint8_t> text, IStrokeSink& sink);

// Interprets one glyph's stroke codes. `scale` multiplies every font
// offset; `advance` is the local X where the glyph starts. Drawing always
// ends: at the end of the data, at a code this renderer does not support
// (5, 6, 7, 10-13: position stack, subshapes, arcs) and at an operand that
// would lie past the data.
void DrawGlyph(std::span<const uint8_t> data, int scale, int64_t advance,
               const GlyphPlacement& place, IStrokeSink& sink);

} // namespace brontel
