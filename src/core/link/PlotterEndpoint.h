#pragma once
// A plotter's TCP address as an operator writes it: "a.b.c.d" or
// "a.b.c.d:port" (the port defaults to the plotter's own, 5289).
#include <cstdint>
#include <string>
#include <string_view>

namespace brontel {

struct PlotterEndpoint {
    uint32_t address = 0;  // its little-endian bytes are the octets, first octet first
    uint16_t port = 5289;
};

// False with `error` saying what is wrong ("not an IPv4 address: 'x'",
// "bad port in 'a:b'").
bool ParsePlotterEndpoint(std::string_view text, PlotterEndpoint& out, std::string& error);

} // namespace brontel
