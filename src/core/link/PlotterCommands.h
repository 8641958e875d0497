#pragma once
// One call per plotter command, run over any link. Each returns the link's
// result (0 success, negative failure); a reply that cannot be decoded is a
// failure (-1) and leaves the output untouched. Commands answered with a
// state byte leave it in the link's last status.
#include "link/IPlotterLink.h"
#include "link/Protocol.h"
#include "machine/MachineParams.h"

#include <cstdint>
#include <span>

namespace brontel {

// Sends a request with the operation it names. `reply` receives the reply
// bytes of a query and must hold request.replySize of them.
int Execute(IPlotterLink& link, const PlotterRequest& request, std::span<uint8_t> reply = {});

int PollStatus(IPlotterLink& link);                                  // 15
int SendPanelCommand(IPlotterLink& link, uint8_t code);              // 1-14; -1 for any other code
int ReadPosition(IPlotterLink& link, PlotterPosition& pos);          // 17
int ReadParameters(IPlotterLink& link, MachineParams& mp);           // 21
int StartJob(IPlotterLink& link, int32_t rowsPerBand, int32_t bandCount);  // 32
int WriteParameters(IPlotterLink& link, const MachineParams& mp);    // 35
int QueryBand(IPlotterLink& link, int32_t band, BandStatus& status); // 48
int ConfirmBand(IPlotterLink& link, int32_t band);                   // 49

} // namespace brontel
