#pragma once
// The machine parameter record the plotter keeps in its own memory. Its 48
// bytes are a wire format: the payload of the parameter read and write
// commands, packed little-endian without gaps.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace brontel {

static_assert(std::endian::native == std::endian::little,
              "MachineParams is copied to and from the wire as it lies in memory");

#pragma pack(push, 1)
struct MachineParams {
    double dFeedPulsesPerMm;      // X (paper feed): motor pulses per mm
    double dCarriagePixelsPerMm;  // Y (carriage): raster pixels per mm
    uint32_t ipAddress;           // the plotter's IPv4 address; its little-endian bytes are the octets, first octet first
    uint16_t wXCalib;             // length plotted for a nominal 1 m along X, in 0.1 mm
    uint16_t wYCalib;
    uint16_t wMachineLenMm;
    uint16_t wStartAdjustMm;
    uint16_t wCarriageMaxSpeed;
    uint8_t byHeadSelect;         // 0 both heads, 1 head 1 only, 2 head 2 only
    uint8_t byColumnDistance;
    uint8_t byBidirectional;
    uint8_t byHeadOverlap;
    uint8_t byHead2Pos;
    uint8_t byBidirCorrection;
    uint8_t byIdleTravelMm;
    uint8_t byJobGapMm;
    uint8_t byJetPulses;
    uint8_t byReturnXHome;
    uint8_t byLineWidth;
    uint8_t byAutoClean;
    uint8_t byCarriageStartSpeed;
    uint8_t byDesktop;
    uint8_t byBrakeMm;
    uint8_t reserved[3];
};
#pragma pack(pop)

static_assert(sizeof(MachineParams) == 48);
static_assert(offsetof(MachineParams, dFeedPulsesPerMm) == 0);
static_assert(offsetof(MachineParams, dCarriagePixelsPerMm) == 8);
static_assert(offsetof(MachineParams, ipAddress) == 16);
static_assert(offsetof(MachineParams, wXCalib) == 20);
static_assert(offsetof(MachineParams, wYCalib) == 22);
static_assert(offsetof(MachineParams, wMachineLenMm) == 24);
static_assert(offsetof(MachineParams, wStartAdjustMm) == 26);
static_assert(offsetof(MachineParams, wCarriageMaxSpeed) == 28);
static_assert(offsetof(MachineParams, byHeadSelect) == 30);
static_assert(offsetof(MachineParams, byColumnDistance) == 31);
static_assert(offsetof(MachineParams, byBidirectional) == 32);
static_assert(offsetof(MachineParams, byHeadOverlap) == 33);
static_assert(offsetof(MachineParams, byHead2Pos) == 34);
static_assert(offsetof(MachineParams, byBidirCorrection) == 35);
static_assert(offsetof(MachineParams, byIdleTravelMm) == 36);
static_assert(offsetof(MachineParams, byJobGapMm) == 37);
static_assert(offsetof(MachineParams, byJetPulses) == 38);
static_assert(offsetof(MachineParams, byReturnXHome) == 39);
static_assert(offsetof(MachineParams, byLineWidth) == 40);
static_assert(offsetof(MachineParams, byAutoClean) == 41);
static_assert(offsetof(MachineParams, byCarriageStartSpeed) == 42);
static_assert(offsetof(MachineParams, byDesktop) == 43);
static_assert(offsetof(MachineParams, byBrakeMm) == 44);
static_assert(offsetof(MachineParams, reserved) == 45);

constexpr size_t kMachineParamsWireSize = 52;  // the record and 4 unset bytes

// Every field to its start-up default, reserved bytes 0; ipAddress is kept.
void SetStartupDefaults(MachineParams& mp);
MachineParams StartupDefaults(uint32_t ipAddress);

// The dialog's "恢复默认": only the advanced fields change, two of them
// (wCarriageMaxSpeed 520, byBrakeMm 40) on purpose to other values than at start-up.
void RestoreAdvancedDefaults(MachineParams& mp);

std::array<uint8_t, kMachineParamsWireSize> ToWire(const MachineParams& mp);
// The first 48 bytes of a 52-byte reply replace the whole record, ipAddress included.
bool FromWire(std::span<const uint8_t> reply, MachineParams& mp);

// The accepted range of each field the dialog edits (values read from a
// plotter are taken as they come). Calibrations are in 0.1 mm.
struct MachineParamRange {
    std::string_view field;
    double minimum;
    double maximum;
};
std::span<const MachineParamRange> MachineParamRanges();

} // namespace brontel
