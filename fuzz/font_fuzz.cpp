// libFuzzer target: any bytes as glyph stroke codes and as a pair of font
// files, drawn as text.
#include "import/font/StrokeText.h"

#include <cstdint>
#include <vector>

using namespace brontel;

namespace {

class CountingSink final : public IStrokeSink {
public:
    void StrokeMoveTo(CPoint p) override { m_sum += static_cast<int64_t>(p.x) - p.y; }
    void StrokeLineTo(CPoint p) override { m_sum += static_cast<int64_t>(p.x) + p.y; }
    int64_t m_sum = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    CountingSink sink;
    const GlyphPlacement place({data[0], data[1]}, 0.375, data[0] * 1.5, 416);
    const std::span<const uint8_t> bytes(data + 2, size - 2);
    DrawGlyph(bytes, data[1] % 2 ? 16 : 26, data[0], place, sink);

    // The same bytes as both font files and as the text.
    CStrokeFont font;
    if (font.Parse({bytes.begin(), bytes.end()}, {bytes.begin(), bytes.end()}))
        DrawText(font, {0.375, data[1] * 1.0}, {0, 1000}, bytes, sink);
    return sink.m_sum == 42 ? 0 : 0;
}
