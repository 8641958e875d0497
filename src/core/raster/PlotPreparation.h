#pragma once
// How the job start turns a job's page into the page the bands are drawn
// from: end dashes, calibration, cleaning bars when byAutoClean is 1,
// extents, start position, in that order.
#include "machine/MachineParams.h"
#include "model/COnePage.h"

namespace brontel {

// Prepares `page` itself, for a caller that owns a page of its own (the
// command line's render, a preview).
void PreparePageForPlot(COnePage& page, const MachineParams& mp);

// The job start's working page: emptied, filled with a deep copy of the
// job's page and prepared. The job's page is not changed.
void PrepareWorkingPage(const COnePage& job, const MachineParams& mp, COnePage& working);

} // namespace brontel
