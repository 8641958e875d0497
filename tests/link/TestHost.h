/*
 * Implements ILinkHost from fields a test sets, the two flags atomically, and appends each link
 * error text to a list guarded by m so a test can read back what would have been shown.
 */
#pragma once
#include "link/ILinkHost.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace brontel::test {

// 127.0.0.1 as MachineParams::ipAddress holds it: octets in memory order.
constexpr uint32_t kLoopback = 0x0100007F;

struct TestHost : ILinkHost {
    std::atomic<bool> viaEth {true};
    std::atomic<bool> plotThread {false};
    uint32_t address = kLoopback;
    std::mutex m;
    std::vector<std::string> errors;

    bool ConnectViaEth() const override { return viaEth; }
    uint32_t PlotterAddress() const override { return address; }
    bool PlotThreadExists() const override { return plotThread; }
    void ShowLinkError(std::string_view text) override
    {
        std::lock_guard g(m);
        errors.emplace_back(text);
    }
};

} // namespace brontel::test
