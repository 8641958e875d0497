#include "import/dxf/DxfNumber.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <system_error>

namespace brontel {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr int64_t kMagnitudeCap = int64_t{1} << 32;

// strtod in the "C" locale, for the rare values from_chars refuses as out of
// range (it leaves them unconverted, strtod gives infinity or zero).
double StrtodC(std::string_view text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char buf[600];
    const size_t n = text.size() < sizeof buf - 1 ? text.size() : sizeof buf - 1;
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    if (cLocale == static_cast<locale_t>(nullptr))
        return std::strtod(buf, nullptr);
    return strtod_l(buf, nullptr, cLocale);
}

} // namespace

void CDecimalIntParser::Feed(std::string_view piece)
{
    for (const char c : piece) {
        switch (m_state) {
        case State::Blanks:
            if (IsBlank(c))
                continue;
            m_state = State::Digits;
            if (c == '+' || c == '-') {
                m_bNegative = c == '-';
                continue;
            }
            [[fallthrough]];
        case State::Digits:
            if (c < '0' || c > '9') {
                m_state = State::Done;
                return;
            }
            if (m_magnitude < kMagnitudeCap)
                m_magnitude = m_magnitude * 10 + (c - '0');
            continue;
        case State::Done:
            return;
        }
    }
}

int32_t CDecimalIntParser::Value() const
{
    const int64_t v = m_bNegative ? -m_magnitude : m_magnitude;
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int32_t ParseDxfInt(std::string_view text)
{
    CDecimalIntParser p;
    p.Feed(text);
    return p.Value();
}

double ParseDxfDouble(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    // from_chars takes a sign of its own; a second sign ends the number here.
    if (first == last || *first == '+' || *first == '-')
        return negative ? -0.0 : 0.0;

    double v = 0;
    std::chars_format format = std::chars_format::general;
    if (last - first >= 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        format = std::chars_format::hex;
        first += 2;
        if (first == last || *first == '+' || *first == '-')
            return negative ? -0.0 : 0.0;  // only the leading "0" is a number
    }
    const auto [ptr, ec] = std::from_chars(first, last, v, format);
    (void)ptr;
    if (ec == std::errc::invalid_argument)
        v = 0;
    else if (ec == std::errc::result_out_of_range)
        v = StrtodC(text.substr(static_cast<size_t>(first - text.data()) - (format == std::chars_format::hex ? 2 : 0)));
    return negative ? -v : v;
}

} // namespace brontel
