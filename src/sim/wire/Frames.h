#pragma once
// The plotter's side of the command link, as bytes: a frame is its own length
// (one byte, itself included), a command code and up to 62 data bytes; a
// reply has no framing at all, its size is known from the command. Numbers
// inside data and replies are little-endian. Kept apart from the program's
// own link code on purpose: the simulator checks that code, so it must not
// borrow its reading of the bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace brontel::sim::wire {

namespace code {
constexpr uint8_t JogStop = 1;
constexpr uint8_t JogDown = 2;
constexpr uint8_t JogUp = 3;
constexpr uint8_t JogLeft = 4;
constexpr uint8_t JogRight = 5;
constexpr uint8_t FanOn = 6;
constexpr uint8_t FanOff = 7;
constexpr uint8_t SetStartPoint = 8;
constexpr uint8_t ReturnToStart = 9;
constexpr uint8_t CleanHeads = 10;
constexpr uint8_t PauseJob = 11;
constexpr uint8_t ContinueJob = 12;
constexpr uint8_t CancelJob = 13;
constexpr uint8_t ReturnToOrigin = 14;
constexpr uint8_t StatusPoll = 15;
constexpr uint8_t ReadPosition = 17;
constexpr uint8_t ReadParams = 21;
constexpr uint8_t StartJob = 32;
constexpr uint8_t WriteParams = 35;
constexpr uint8_t BandQuery = 48;
constexpr uint8_t BandSent = 49;
} // namespace code

// The one-byte plotter states the replies carry.
namespace status {
constexpr uint8_t Initialising = 0;
constexpr uint8_t Ready = 1;
constexpr uint8_t Cleaning = 2;
constexpr uint8_t Processing = 3;
constexpr uint8_t Plotting = 4;
constexpr uint8_t Finishing = 5;
constexpr uint8_t Paused = 6;
constexpr uint8_t MemoryError = 7;
constexpr uint8_t InitTimeout = 8;
constexpr uint8_t CarriageTimeout = 9;
} // namespace status

constexpr size_t kMaxFrameBytes = 64;  // the program builds frames in a 64-byte buffer
constexpr size_t kRasterChunkBytes = 600;  // raster data comes in chunks of this size, one ack each

struct Frame {
    uint8_t code = 0;
    std::vector<uint8_t> data;
    size_t Size() const { return data.size() + 2; }
};

enum class FrameParse { Complete, NeedMore, Malformed };

// Reads the frame at the start of `bytes`. A length byte below 2 or above 64
// is not a frame: nothing after it can be trusted to be one either.
FrameParse ParseFrame(std::span<const uint8_t> bytes, Frame& out);
std::vector<uint8_t> BuildFrame(uint8_t code, std::span<const uint8_t> data = {});

// A band index (band query, band sent): exactly 4 data bytes.
std::optional<int32_t> ParseBandIndex(std::span<const uint8_t> data);

struct JobSize {
    int32_t rowsPerBand = 0;
    int32_t bandCount = 0;
};
// Start-job data: exactly 8 bytes, rows per band then number of bands.
std::optional<JobSize> ParseStartJob(std::span<const uint8_t> data);

// Read-position reply: feed position in motor pulses, carriage position in encoder pulses.
std::array<uint8_t, 8> PositionReply(int32_t feed, int32_t carriage);
// Band-query reply: state, busy flag, bands completed.
std::array<uint8_t, 6> BandQueryReply(uint8_t state, bool busy, int32_t bandsDone);

void PutInt32(uint8_t* at, int32_t value);
int32_t GetInt32(const uint8_t* at);

} // namespace brontel::sim::wire
