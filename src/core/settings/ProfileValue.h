#pragma once
// Values of the settings file, read the way the Windows profile functions
// read them, so that files written by either program mean the same.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brontel {

// A string value as the profile functions return it: surrounding blanks
// removed, then one pair of matching surrounding quotes (" or ').
std::string ProfileString(std::string_view raw);

// An integer value: optional blanks, optional sign, then decimal digits up to
// the first other character ("12abc" reads 12). Wraps modulo 2^32 like the
// profile functions, so an address written as unsigned text reads back unchanged.
// No value, or no digits, gives `fallback`.
int32_t ProfileInt(std::optional<std::string_view> value, int32_t fallback);

// The plotter address as the 32-bit value whose little-endian bytes are the
// octets, first octet first.
constexpr uint32_t IpFromOctets(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    return uint32_t(a) | uint32_t(b) << 8 | uint32_t(c) << 16 | uint32_t(d) << 24;
}

// "a.b.c.d" with four decimal octets 0..255; nothing else.
std::optional<uint32_t> ParseDottedQuad(std::string_view text);
std::string FormatDottedQuad(uint32_t ip);

} // namespace brontel
