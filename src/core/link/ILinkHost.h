#pragma once
// What the link needs from the program around it. The settings and the plot
// driver implement it; tests pass a plain struct. Called from whichever
// thread is using the link, so implementations read shared values only.
#include <cstdint>
#include <string_view>

namespace brontel {

class ILinkHost {
public:
    virtual ~ILinkHost() = default;

    // The setting ConnectViaEth: non-zero selects TCP, zero USB. Read at every call.
    virtual bool ConnectViaEth() const = 0;
    // MachineParams::ipAddress: its little-endian bytes are the octets, first octet first.
    virtual uint32_t PlotterAddress() const = 0;
    // A plot thread keeps the TCP connection open between its commands.
    virtual bool PlotThreadExists() const = 0;
    // The few failures the link reports itself ("Winsock error!\n").
    virtual void ShowLinkError(std::string_view text) = 0;
};

} // namespace brontel
