#include "driver/PlotSizeCheck.h"

#include "platform/Numeric.h"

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

} // namespace brontel
