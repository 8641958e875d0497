#pragma once
// The command frame both transports put on the wire: one length byte (the
// whole frame, itself included), the command code, then the data unchanged.
// Frames are built in a 64-byte buffer, so at most 62 data bytes fit.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace brontel {

constexpr size_t kFrameCapacity = 64;
constexpr size_t kMaxFrameData = kFrameCapacity - 2;

struct CommandFrame {
    std::array<uint8_t, kFrameCapacity> bytes {};
    size_t size = 0;

    std::span<const uint8_t> View() const { return {bytes.data(), size}; }
    uint8_t Code() const { return bytes[1]; }
    std::span<const uint8_t> Data() const { return {bytes.data() + 2, size - 2}; }
};

// Empty when the data do not fit the 64-byte frame.
std::optional<CommandFrame> BuildFrame(uint8_t code, std::span<const uint8_t> data);

// The plotter's side: a frame at the front of `bytes`. Returns the frame when
// `bytes` holds all of it; `needMore` is set when it is only incomplete.
// A length byte below 2 can never be a frame: empty result, needMore false.
std::optional<CommandFrame> ParseFrame(std::span<const uint8_t> bytes, bool& needMore);

} // namespace brontel
