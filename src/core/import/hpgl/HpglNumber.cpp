#include "import/hpgl/HpglNumber.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace brontel {

double ParseHpglNumber(const char* first, const char* last)
{
    if (first == last)
        return 0.0;
    // from_chars takes no leading '+', which the standard conversion allows
    // once (a second sign makes the text no number at all).
    if (*first == '+') {
        ++first;
        if (first == last || *first == '+' || *first == '-')
            return 0.0;
    }
    double v = 0.0;
    const auto r = std::from_chars(first, last, v, std::chars_format::fixed);
    if (r.ec == std::errc())
        return v;
    if (r.ec != std::errc::result_out_of_range)
        return 0.0;
    // Out of range: the text has no exponent, so a non-zero digit before
    // the point means overflow, otherwise underflow.
    const bool negative = *first == '-';
    bool overflow = false;
    for (const char* p = first + (negative ? 1 : 0); p != last && *p >= '0' && *p <= '9'; ++p) {
        if (*p != '0') {
            overflow = true;
            break;
        }
    }
    const double magnitude = overflow ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

} // namespace brontel
