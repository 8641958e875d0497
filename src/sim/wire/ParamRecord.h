#pragma once
// The plotter's parameter record as it travels: 48 bytes of fields, packed
// little-endian without gaps, then 4 bytes the program neither reads nor
// sets, 52 in all. The plotter owns the record; the program reads it when
// its link comes up and writes it back after editing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace brontel::sim::wire {

constexpr size_t kParamFieldBytes = 48;
constexpr size_t kParamRecordBytes = 52;

struct ParamRecord {
    double feedPulsesPerMm = 0;       //  0: paper-feed motor pulses per mm
    double carriagePixelsPerMm = 0;   //  8: raster pixels per mm across the paper
    std::array<uint8_t, 4> ip {};     // 16: the plotter's own IPv4 address, first octet first
    uint16_t xCalib = 0;              // 20: length printed for a nominal metre along X, 0.1 mm
    uint16_t yCalib = 0;              // 22: the same across
    uint16_t machineLenMm = 0;        // 24
    uint16_t startAdjustMm = 0;       // 26
    uint16_t carriageMaxSpeed = 0;    // 28
    uint8_t headSelect = 0;           // 30: 0 both heads, 1 head 1, 2 head 2
    uint8_t columnDistance = 0;       // 31
    uint8_t bidirectional = 0;        // 32
    uint8_t headOverlap = 0;          // 33: nozzles by which head 2 overlaps head 1
    uint8_t head2Offset = 0;          // 34: head 2's distance behind head 1 across the paper, pixels
    uint8_t bidirCorrection = 0;      // 35
    uint8_t idleTravelMm = 0;         // 36
    uint8_t jobGapMm = 0;             // 37
    uint8_t jetPulses = 0;            // 38: carriage encoder pulses per pixel
    uint8_t returnXHome = 0;          // 39
    uint8_t lineWidth = 0;            // 40
    uint8_t autoClean = 0;            // 41
    uint8_t carriageStartSpeed = 0;   // 42
    uint8_t desktop = 0;              // 43
    uint8_t brakeMm = 0;              // 44
    std::array<uint8_t, 3> reserved {};  // 45
    std::array<uint8_t, 4> trailer {};   // 48: kept as written, never interpreted

    // What a plotter that was never configured reports (its own address aside).
    static ParamRecord FactoryDefaults(std::array<uint8_t, 4> ip);

    std::array<uint8_t, kParamRecordBytes> Encode() const;
    // Exactly 52 bytes; the values are taken as they come.
    static std::optional<ParamRecord> Decode(std::span<const uint8_t> bytes);

    bool operator==(const ParamRecord&) const = default;
};

} // namespace brontel::sim::wire
