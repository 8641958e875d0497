#pragma once
// The plotter's command protocol as data: command and state codes, the
// requests the program sends, and the replies in both directions. Pure
// functions from values to bytes and back; moving the bytes is the
// transports' job (PlotterCommands.h runs a request over a link).
#include "link/CommandFrame.h"
#include "machine/MachineParams.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace brontel {

namespace cmd {
enum : uint8_t {
    JogStop = 1,
    JogDown = 2,  // arrow "down" (button 305); which axis it drives is the plotter's business
    JogUp = 3,
    JogLeft = 4,
    JogRight = 5,
    FanOn = 6,
    FanOff = 7,
    SetStartPoint = 8,
    ReturnToStart = 9,
    CleanHeads = 10,
    PauseJob = 11,
    ContinueJob = 12,
    CancelJob = 13,
    ReturnToOrigin = 14,
    StatusPoll = 15,
    ReadPosition = 17,
    ReadParams = 21,
    StartJob = 32,
    WriteParams = 35,
    BandQuery = 48,
    BandSent = 49,
};
}

// The plotter's state byte: the reply of SendCommand and SendCommandData,
// byte 0 of a band query reply, each TCP raster acknowledgement.
namespace state {
enum : uint8_t {
    Initialising = 0,
    Ready = 1,
    Cleaning = 2,
    Processing = 3,
    Plotting = 4,
    Finishing = 5,
    Paused = 6,
    MemoryError = 7,
    InitTimeout = 8,
    CarriageTimeout = 9,
    LinkDown = 255,  // set by the program itself, never sent by a plotter
};
}

// Queued panel commands are the codes 1 to 14.
constexpr bool IsPanelCommand(uint8_t code) { return code >= cmd::JogStop && code <= cmd::ReturnToOrigin; }

enum class LinkOperation { Command, Query, CommandData };

// One command as the program sends it: which link operation carries it, its
// data, and how many reply bytes it expects (1, the state, for Command and
// CommandData).
struct PlotterRequest {
    LinkOperation operation = LinkOperation::Command;
    uint8_t code = 0;
    std::array<uint8_t, kMaxFrameData> data {};
    size_t dataSize = 0;
    size_t replySize = 1;

    std::span<const uint8_t> Data() const { return {data.data(), dataSize}; }
    // Always fits: no request carries more than 52 data bytes.
    CommandFrame Frame() const;
};

PlotterRequest StatusPollRequest();
std::optional<PlotterRequest> PanelCommandRequest(uint8_t code);  // codes 1-14 only
PlotterRequest ReadPositionRequest();
PlotterRequest ReadParamsRequest();
PlotterRequest StartJobRequest(int32_t rowsPerBand, int32_t bandCount);
PlotterRequest WriteParamsRequest(const MachineParams& mp);
PlotterRequest BandQueryRequest(int32_t band);
PlotterRequest BandSentRequest(int32_t band);

constexpr size_t kPositionReplySize = 8;
constexpr size_t kBandQueryReplySize = 6;
constexpr size_t kBandSentReplySize = 2;
constexpr uint8_t kReadPositionSelector = 0x08;

// Feed position in motor pulses, carriage position in encoder pulses.
struct PlotterPosition {
    int32_t feed = 0;
    int32_t carriage = 0;
    bool operator==(const PlotterPosition&) const = default;
};

struct BandStatus {
    uint8_t state = 0;
    uint8_t busy = 0;        // non-zero: the plotter cannot take band data now
    int32_t bandsDone = 0;   // bands the plotter has completed
    bool operator==(const BandStatus&) const = default;
};

struct JobGeometry {
    int32_t rowsPerBand = 0;
    int32_t bandCount = 0;
    bool operator==(const JobGeometry&) const = default;
};

// Program side: replies to values. Each wants exactly its reply size.
std::optional<PlotterPosition> DecodePosition(std::span<const uint8_t> reply);
std::optional<BandStatus> DecodeBandStatus(std::span<const uint8_t> reply);
// The first 48 of the 52 bytes replace the whole record, ipAddress included.
bool DecodeParams(std::span<const uint8_t> reply, MachineParams& mp);

// Plotter side: request data to values, and values to replies.
std::optional<JobGeometry> DecodeStartJob(std::span<const uint8_t> data);
std::optional<int32_t> DecodeBandIndex(std::span<const uint8_t> data);
std::array<uint8_t, kPositionReplySize> EncodePosition(const PlotterPosition& pos);
std::array<uint8_t, kBandQueryReplySize> EncodeBandStatus(const BandStatus& status);

} // namespace brontel
