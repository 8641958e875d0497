#include "driver/PlotSizeCheck.h"

#include "platform/Numeric.h"
#include "raster/BandLayout.h"

#include <algorithm>

namespace brontel {

int32_t CarriageNeed(int nBandRows, const MachineParams& mp)
{
    const double pulsesPerMm = mp.dCarriagePixelsPerMm * mp.byJetPulses;
    // The rows and the idle travel are whole pulses before the start
    // adjustment's fraction is added; 64 bits so that no row count overflows.
    const int64_t rows = (int64_t {nBandRows} + 10) * mp.byJetPulses + TruncToInt(mp.byIdleTravelMm * pulsesPerMm);
    return TruncToInt(mp.wStartAdjustMm * pulsesPerMm * 2.0 + static_cast<double>(rows));
}

int32_t CarriageAvailable(const MachineParams& mp)
{
    return TruncToInt(mp.wMachineLenMm * mp.dCarriagePixelsPerMm * mp.byJetPulses);
}

int Head2CutRows(int nBandRows, int nBandCount, const MachineParams& mp)
{
    // Both heads: head 1's records are the delayed ones; head 2 alone: its
    // own; head 1 alone: the delayed records are blank.
    const bool delayedHeadPrints = mp.byHeadSelect == 0 || mp.byHeadSelect == 2;
    if (nBandCount <= 0 || !delayedHeadPrints)
        return 0;
    const int pageRows = nBandRows - kExtraBandRows;
    if (pageRows <= 0)
        return 0;
    return std::clamp(int {mp.byHead2Pos} - kExtraBandRows, 0, pageRows);
}

} // namespace brontel
