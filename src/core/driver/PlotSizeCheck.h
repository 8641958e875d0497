#pragma once
// Whether a job fits across the machine: what the carriage travels for it
// (start adjustment on both sides, the band rows with a margin, the idle
// travel) against the machine's length, all in carriage encoder pulses.
#include "machine/MachineParams.h"

#include <cstdint>

namespace brontel {

int32_t CarriageNeed(int nBandRows, const MachineParams& mp);
int32_t CarriageAvailable(const MachineParams& mp);
inline bool FitsMachine(int nBandRows, const MachineParams& mp)
{
    return CarriageNeed(nBandRows, mp) <= CarriageAvailable(mp);
}

} // namespace brontel
