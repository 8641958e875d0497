#include "link/PlotterEndpoint.h"

#include <arpa/inet.h>
#include <charconv>

namespace brontel {

bool ParsePlotterEndpoint(std::string_view text, PlotterEndpoint& out, std::string& error)
{
    PlotterEndpoint parsed;
    std::string_view address = text;
    if (const size_t colon = text.find(':'); colon != std::string_view::npos) {
        address = text.substr(0, colon);
        const std::string_view port = text.substr(colon + 1);
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) {
            error = "bad port in '" + std::string(text) + "'";
            return false;
        }
        parsed.port = static_cast<uint16_t>(value);
    }
    in_addr a {};
    if (::inet_pton(AF_INET, std::string(address).c_str(), &a) != 1) {
        error = "not an IPv4 address: '" + std::string(address) + "'";
        return false;
    }
    parsed.address = a.s_addr;
    out = parsed;
    return true;
}

} // namespace brontel
