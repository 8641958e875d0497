#pragma once
// Blocking-with-deadline helpers over a non-blocking socket, so that no
// transfer can hang a thread when the plotter vanishes.
#include "link/KeepAlive.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

namespace brontel {

// When a wait gives up: at `at`, or as soon as `*cancel` is set (the program
// is closing and must not sit out a long bound).
struct SteadyDeadline {
    std::chrono::steady_clock::time_point at;
    const std::atomic<bool>* cancel = nullptr;

    SteadyDeadline(std::chrono::steady_clock::time_point when, const std::atomic<bool>* cancelled = nullptr)
        : at(when), cancel(cancelled)
    {
    }
};

enum class IoResult { Ok, Timeout, Closed, Error, TooMany, Cancelled };

// Connects a new non-blocking IPv4 stream socket with the keep-alive set;
// -1 on failure or when the time-out passes. `address` holds the octets in
// memory order.
// `error` (when given) gets the errno of a failure, ETIMEDOUT for the time-out.
int ConnectTcp(uint32_t address, uint16_t port, std::chrono::milliseconds timeout, const KeepAliveOptions& keepAlive,
               bool& socketFailed, int* error = nullptr);

// Turns the kernel's keep-alive probes on with these timings; false when
// the system refused one of them.
bool SetKeepAlive(int fd, const KeepAliveOptions& keepAlive);

IoResult SendAll(int fd, std::span<const uint8_t> bytes, SteadyDeadline deadline);

// Reads until exactly out.size() bytes have come (a reply may arrive in any
// number of segments). Bytes beyond them that have already arrived make the
// reply TooMany: the peer is not speaking the protocol we expect.
IoResult ReceiveExact(int fd, std::span<uint8_t> out, SteadyDeadline deadline);

// Discards whatever the peer sent that nobody asked for, so a late byte of an
// earlier reply is never taken for the next one.
void DiscardPending(int fd);

} // namespace brontel
