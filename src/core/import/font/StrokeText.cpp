#include "import/font/StrokeText.h"

namespace brontel {

namespace {

class GlyphPen {
public:
    GlyphPen(int64_t x, const GlyphPlacement& place, IStrokeSink& sink)
        : m_x(x), m_place(place), m_sink(sink)
    {
        m_sink.StrokeMoveTo(m_place.Map(m_x, m_y));
    }

    void Step(int64_t dx, int64_t dy)
    {
        m_x += dx;
        m_y += dy;
        const CPoint p = m_place.Map(m_x, m_y);
        if (m_bDown)
            m_sink.StrokeLineTo(p);
        else
            m_sink.StrokeMoveTo(p);
    }

    bool m_bDown = true;

private:
    int64_t m_x;
    int64_t m_y = 0;
    const GlyphPlacement& m_place;
    IStrokeSink& m_sink;
};

// Vector codes: the high nibble is the length, the low nibble one of 16 directions.
void StepVector(GlyphPen& pen, uint8_t code, int scale)
{
    const int64_t l = static_cast<uint16_t>((code >> 4) * scale);
    const int64_t e = l / 2;
    static constexpr int8_t kDir[16][4] = {
        // {x from L, x from e, y from L, y from e}
        {1, 0, 0, 0},  {1, 0, 0, 1},  {1, 0, 1, 0},  {0, 1, 1, 0},
        {0, 0, 1, 0},  {0, -1, 1, 0}, {-1, 0, 1, 0}, {-1, 0, 0, 1},
        {-1, 0, 0, 0}, {-1, 0, 0, -1}, {-1, 0, -1, 0}, {0, -1, -1, 0},
        {0, 0, -1, 0}, {0, 1, -1, 0}, {1, 0, -1, 0}, {1, 0, 0, -1},
    };
    const int8_t* d = kDir[code & 15];
    pen.Step(d[0] * l + d[1] * e, d[2] * l + d[3] * e);
}

} // namespace

void DrawGlyph(std::span<const uint8_t> data, int scale, int64_t advance,
               const GlyphPlacement& place, IStrokeSink& sink)
{
    if (data.empty())
        return;
    GlyphPen pen(advance, place, sink);
    bool vertical = false;  // the next command is for vertical text only and is skipped
    const size_t n = data.size();
    const auto offset = [&](size_t at) { return static_cast<int64_t>(static_cast<int8_t>(data[at])) * scale; };
    size_t i = 0;
    while (i < n) {
        const uint8_t g = data[i];
        switch (g) {
        case 0:
            ++i;
            break;
        case 1:
            pen.m_bDown = true;
            ++i;
            break;
        case 2:
            pen.m_bDown = false;
            ++i;
            break;
        case 3:
        case 4:
            i += 2;
            vertical = false;
            break;
        case 8:
            if (!vertical) {
                if (i + 2 >= n)
                    return;
                pen.Step(offset(i + 1), offset(i + 2));
            }
            i += 3;
            vertical = false;
            break;
        case 9:
            ++i;
            for (;;) {
                if (i + 1 >= n)
                    return;
                const bool end = data[i] == 0 && data[i + 1] == 0;
                if (end) {
                    i += 2;
                    break;
                }
                if (!vertical)
                    pen.Step(offset(i), offset(i + 1));
                i += 2;
            }
            vertical = false;
            break;
        case 14:
            vertical = true;
            ++i;
            break;
        case 5: case 6: case 7: case 10: case 11: case 12: case 13:
            return;
        default:
            if (!vertical)
                StepVector(pen, g, scale);
            vertical = false;
            ++i;
            break;
        }
    }
}

void DrawText(const CStrokeFont& font, const TextStyle& style, CPoint ref,
              std::span<const uint8_t> text, IStrokeSink& sink)
{
    const GlyphPlacement place(ref, style.heightCm, style.directionDeg, font.FullHeight());
    const int64_t hzAdvance = static_cast<int64_t>(font.HzScale()) * font.HzAdvance();
    const int64_t enScale = font.EnScale();
    int64_t advance = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const uint8_t b = text[i];
        if (b >= 0x80 && i + 1 < n) {
            const auto code = static_cast<uint16_t>((b << 8) | text[i + 1]);
            i += 2;
            if (const CCharactor* c = font.FindHz(code); c != nullptr && c->m_wLength != 0)
                DrawGlyph(font.HzGlyph(*c), font.HzScale(), advance, place, sink);
            advance += hzAdvance;
            continue;
        }
        ++i;
        if (const CCharactor* c = font.FindEn(b); c != nullptr && c->m_wLength != 0) {
            DrawGlyph(font.EnGlyph(*c), font.EnScale(), advance, place, sink);
            advance += c->m_wWidth * enScale;
        } else {
            advance += font.EnDefaultWidth() * enScale;
        }
    }
}

} // namespace brontel
