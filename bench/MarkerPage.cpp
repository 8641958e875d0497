#include "MarkerPage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace brontel::bench {

namespace {

constexpr int kUnitsPerMm = 40;
constexpr int kRollWidthMm = 1800;

// splitmix64: the same sequence on every platform, unlike <random>'s distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed) {}
    uint64_t Next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * double(Next() >> 11) * 0x1.0p-53; }
    int Int(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }

private:
    uint64_t m_state;
};

int32_t Units(double mm)
{
    return static_cast<int32_t>(std::lround(mm * kUnitsPerMm));
}

void AddPiece(COnePage& page, Rng& rng, double cx, double cy, double rx, double ry)
{
    // A boxy blob with a wavy outline: superellipse radii and a few harmonics.
    const int n = rng.Int(300, 3000);
    const double p = rng.Uniform(0.45, 0.9);
    double amp[4], phase[4];
    for (int h = 0; h < 4; ++h) {
        amp[h] = rng.Uniform(0.0, 0.05);
        phase[h] = rng.Uniform(0.0, 2 * std::numbers::pi);
    }
    CCurve& outline = page.AddCurve();
    outline.m_points.reserve(size_t(n) + 1);
    for (int k = 0; k < n; ++k) {
        const double t = 2 * std::numbers::pi * k / n;
        double f = 1.0;
        for (int h = 0; h < 4; ++h)
            f += amp[h] * std::cos((h + 2) * t + phase[h]);
        const double c = std::cos(t), s = std::sin(t);
        const double x = cx + rx * f * std::copysign(std::pow(std::fabs(c), p), c);
        const double y = cy + ry * f * std::copysign(std::pow(std::fabs(s), p), s);
        outline.m_points.push_back({Units(x), Units(y)});
    }
    outline.m_points.push_back(outline.m_points.front());

    // Grain line with an arrow head.
    CCurve& grain = page.AddCurve();
    grain.m_points = {{Units(cx - rx * 0.6), Units(cy)}, {Units(cx + rx * 0.6), Units(cy)}};
    CCurve& arrow = page.AddCurve();
    arrow.m_points = {{Units(cx + rx * 0.6 - 8), Units(cy - 3)},
                      {Units(cx + rx * 0.6), Units(cy)},
                      {Units(cx + rx * 0.6 - 8), Units(cy + 3)}};

    // Label: a few lines of 4 x 6 mm characters, each a handful of strokes.
    const int lines = rng.Int(2, 4);
    for (int line = 0; line < lines; ++line) {
        const int chars = rng.Int(6, 14);
        const double y0 = cy - ry * 0.4 + line * 9.0;
        const double x0 = cx - chars * 2.5;
        for (int ch = 0; ch < chars; ++ch) {
            const int strokes = rng.Int(2, 4);
            for (int st = 0; st < strokes; ++st) {
                CCurve& stroke = page.AddCurve();
                const int pts = rng.Int(2, 5);
                for (int q = 0; q < pts; ++q)
                    stroke.m_points.push_back(
                        {Units(x0 + ch * 5.0 + rng.Uniform(0, 4)), Units(y0 + rng.Uniform(0, 6))});
            }
        }
    }
}

} // namespace

std::unique_ptr<COnePage> MakeMarkerPage(int lengthMetres, unsigned seed)
{
    auto page = std::make_unique<COnePage>();
    page->m_strFile = "marker";
    Rng rng(seed);
    const double lengthMm = lengthMetres * 1000.0;
    const double gap = 3.0;
    double x = 5.0;
    // Shelves along the paper feed: each shelf a column of pieces across the roll.
    while (true) {
        const double shelf = rng.Uniform(180.0, 600.0);
        if (x + shelf > lengthMm - 5.0)
            break;
        double y = 5.0;
        while (true) {
            const double height = rng.Uniform(90.0, 450.0);
            if (y + height > kRollWidthMm - 5.0)
                break;
            const double length = shelf * rng.Uniform(0.8, 1.0);
            AddPiece(*page, rng, x + length / 2, y + height / 2, length / 2, height / 2);
            y += height + gap;
        }
        x += shelf + gap;
    }
    page->CalcExtents();
    return page;
}

} // namespace brontel::bench
