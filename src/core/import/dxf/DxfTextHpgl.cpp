#include "import/dxf/DxfTextHpgl.h"

#include <charconv>
#include <cmath>

namespace brontel {

namespace {

constexpr double kPi = 3.14159265359;
constexpr char kEtx = 3;

void AppendInt(std::string& out, int32_t v)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// As printf's "%.3f", but independent of the process locale, and with no
// minus sign on a value that prints as zero: the rounded pi puts cos 90
// degrees a hair below zero, and the direction reads the same either way.
void AppendFixed3(std::string& out, double v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    const std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
    out += s == "-0.000" ? s.substr(1) : s;
}

} // namespace

void AppendDxfTextHpgl(std::string& out, int32_t x, int32_t y, double rotationDeg, std::string_view text)
{
    double r = rotationDeg * kPi / 180.0;
    // A rotation that is not a number would print "nan"; the label runs
    // along X then, as with no rotation.
    if (!std::isfinite(std::cos(r)) || !std::isfinite(std::sin(r)))
        r = 0;
    out += "PU";
    AppendInt(out, x);
    out += ',';
    AppendInt(out, y);
    out += ";DI";
    AppendFixed3(out, std::cos(r));
    out += ',';
    AppendFixed3(out, std::sin(r));
    out += ";LB";
    for (const char c : text) {
        if (c == '\0')
            break;
        if (c != kEtx)
            out += c;
    }
    out += kEtx;
}

} // namespace brontel
