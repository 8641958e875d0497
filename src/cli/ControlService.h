#pragma once
// Answers one control request from the centre's own state and rules. On the
// thread that owns the job list (serve's main thread), between two pumps.
#include "cli/ControlProtocol.h"

#include "centre/PlotCentre.h"

namespace brontel::cli {

ControlReply AnswerControlRequest(const ControlRequest& request, PlotCentre& centre);

StatusReport BuildStatusReport(PlotCentre& centre);

} // namespace brontel::cli
