#pragma once
// Whether a job fits across the machine: what the carriage travels for it
// (start adjustment on both sides, the band rows with a margin, the idle
// travel) against the machine's length, all in carriage encoder pulses; and
// whether the head-2 offset pushes ink past the rows each band sends.
#include "machine/MachineParams.h"

#include <cstdint>

namespace brontel {

int32_t CarriageNeed(int nBandRows, const MachineParams& mp);
int32_t CarriageAvailable(const MachineParams& mp);
inline bool FitsMachine(int nBandRows, const MachineParams& mp)
{
    return CarriageNeed(nBandRows, mp) <= CarriageAvailable(mp);
}

// The offset head's image is stacked byHead2Pos rows further down the band
// than the other head's, but only the lead-in and nBandRows rows are sent,
// and nBandRows leaves 210 blank rows after the page for it. With an offset
// above 210, the rows of the page that land beyond them are never printed.
// Returns how many of the page's rows (every band loses the same ones) the
// offset head would lose: 0 when nothing is cut, when there are no bands, or
// when the offset head prints nothing (head 1 alone, or a selection that
// sends blank bands). Pure; the geometry sent is not changed.
int Head2CutRows(int nBandRows, int nBandCount, const MachineParams& mp);
inline bool Head2OffsetCutsInk(int nBandRows, int nBandCount, const MachineParams& mp)
{
    return Head2CutRows(nBandRows, nBandCount, mp) > 0;
}

} // namespace brontel
