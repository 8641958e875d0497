/*
 * Builds, resets and serialises the plotter's parameter record. SetStartupDefaults zeroes the
 * whole record and refills it, keeping only the address, and StartupDefaults wraps it for a fresh
 * record. RestoreAdvancedDefaults touches just eight fields and leaves the rest as the user set
 * them. ToWire and FromWire copy the packed record byte for byte, and MachineParamRanges supplies
 * the limits the dialog checks edits against.
 */
#include "machine/MachineParams.h"

#include <cstring>

namespace brontel {

void SetStartupDefaults(MachineParams& mp)
{
    // Saved before the memset wipes the whole record, reserved bytes included, and put back
    // afterwards.
    const uint32_t ip = mp.ipAddress;
    std::memset(&mp, 0, sizeof mp);
    mp.dFeedPulsesPerMm = 60.8;
    mp.dCarriagePixelsPerMm = 6.153;
    mp.ipAddress = ip;
    mp.wXCalib = 10000;
    mp.wYCalib = 10000;
    mp.wMachineLenMm = 2106;
    mp.wStartAdjustMm = 10;
    mp.wCarriageMaxSpeed = 750;
    mp.byHeadSelect = 0;
    mp.byColumnDistance = 26;
    mp.byBidirectional = 1;
    mp.byHeadOverlap = 2;
    mp.byHead2Pos = 145;
    mp.byBidirCorrection = 20;
    mp.byIdleTravelMm = 80;
    mp.byJobGapMm = 50;
    mp.byJetPulses = 4;
    mp.byReturnXHome = 0;
    mp.byLineWidth = 1;
    mp.byAutoClean = 0;
    mp.byCarriageStartSpeed = 150;
    mp.byDesktop = 0;
    mp.byBrakeMm = 25;
}

MachineParams StartupDefaults(uint32_t ipAddress)
{
    // The address must be in place before SetStartupDefaults runs, because that function keeps
    // whatever ipAddress already holds.
    MachineParams mp {};
    mp.ipAddress = ipAddress;
    SetStartupDefaults(mp);
    return mp;
}

void RestoreAdvancedDefaults(MachineParams& mp)
{
    mp.byColumnDistance = 26;
    mp.byIdleTravelMm = 80;
    mp.byJetPulses = 4;
    mp.dFeedPulsesPerMm = 60.8;
    mp.dCarriagePixelsPerMm = 6.153;
    mp.byCarriageStartSpeed = 150;
    mp.wCarriageMaxSpeed = 520;
    mp.byBrakeMm = 40;
}

std::array<uint8_t, kMachineParamsWireSize> ToWire(const MachineParams& mp)
{
    // Value-initialised, so the four bytes past the 48-byte record go out as zeros.
    std::array<uint8_t, kMachineParamsWireSize> out {};
    std::memcpy(out.data(), &mp, sizeof mp);
    return out;
}

bool FromWire(std::span<const uint8_t> reply, MachineParams& mp)
{
    // A reply of 48 bytes or more is accepted, and any bytes beyond the record are ignored.
    if (reply.size() < sizeof mp)
        return false;
    std::memcpy(&mp, reply.data(), sizeof mp);
    return true;
}

std::span<const MachineParamRange> MachineParamRanges()
{
    // Static storage keeps the returned span valid after the call; fields without an entry, such
    // as byHeadSelect or ipAddress, have no range to check.
    static constexpr MachineParamRange kRanges[] = {
        {"dFeedPulsesPerMm", 30, 200},
        {"dCarriagePixelsPerMm", 3, 20},
        {"wXCalib", 2000, 50000},
        {"wYCalib", 2000, 50000},
        {"wMachineLenMm", 500, 4000},
        {"wStartAdjustMm", 0, 2000},
        {"wCarriageMaxSpeed", 400, 999},
        {"byColumnDistance", 20, 40},
        {"byHeadOverlap", 0, 10},
        {"byHead2Pos", 100, 250},
        {"byBidirCorrection", 0, 40},
        {"byIdleTravelMm", 40, 200},
        {"byJobGapMm", 0, 250},
        {"byJetPulses", 4, 20},
        {"byLineWidth", 1, 20},
        {"byCarriageStartSpeed", 100, 200},
        {"byBrakeMm", 15, 60},
    };
    return kRanges;
}

} // namespace brontel
