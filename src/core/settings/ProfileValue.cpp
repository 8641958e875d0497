#include "settings/ProfileValue.h"

namespace brontel {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string ProfileString(std::string_view raw)
{
    std::string_view s = TrimBlanks(raw);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return std::string(s);
}

int32_t ProfileInt(std::optional<std::string_view> value, int32_t fallback)
{
    if (!value)
        return fallback;
    std::string_view s = TrimBlanks(*value);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !IsDigit(s.front()))
        return fallback;
    uint32_t v = 0;
    for (const char c : s) {
        if (!IsDigit(c))
            break;
        v = v * 10u + static_cast<uint32_t>(c - '0');
    }
    if (negative)
        v = 0u - v;
    return static_cast<int32_t>(v);
}

std::optional<uint32_t> ParseDottedQuad(std::string_view text)
{
    uint8_t octets[4] {};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (text.empty() || text.front() != '.')
                return std::nullopt;
            text.remove_prefix(1);
        }
        unsigned v = 0;
        size_t digits = 0;
        while (digits < text.size() && IsDigit(text[digits]) && digits < 3)
            v = v * 10 + static_cast<unsigned>(text[digits++] - '0');
        if (digits == 0 || v > 255 || (digits < text.size() && IsDigit(text[digits])))
            return std::nullopt;
        octets[i] = static_cast<uint8_t>(v);
        text.remove_prefix(digits);
    }
    if (!text.empty())
        return std::nullopt;
    return IpFromOctets(octets[0], octets[1], octets[2], octets[3]);
}

std::string FormatDottedQuad(uint32_t ip)
{
    std::string out;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            out += '.';
        out += std::to_string((ip >> (8 * i)) & 0xFFu);
    }
    return out;
}

} // namespace brontel
