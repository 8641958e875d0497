#pragma once
// A whole job rendered the way the plot thread would send it, without a
// plotter: every band built and compressed, and optionally decoded back from
// its stream into the printed image.
#include "machine/MachineParams.h"
#include "model/COnePage.h"
#include "raster/CBandRaster.h"
#include "raster/IPrintedImageSink.h"

#include <cstdint>
#include <string>

namespace brontel {

struct RenderJobSummary {
    int bands = 0;       // nBandCount
    int rows = 0;        // nBandRows
    int64_t bytes = 0;   // sum of the compressed bands' lengths, padding not counted
};

struct RenderJobResult {
    bool ok = false;
    std::string error;
    RenderJobSummary summary;
};

// Renders a page already prepared for plotting (PreparePageForPlot) with the
// given raster, the engine's or one of its own. With a sink, each band's
// stream is decoded and its printed columns handed on as soon as it is built;
// without one only the geometry and the stream sizes are computed.
RenderJobResult RenderPreparedPage(const COnePage& page, const MachineParams& mp, CBandRaster& raster,
                                   IPrintedImageSink* sink);

// The whole job from a page as the job list holds it: prepares the page in
// place as the plot start does (PreparePageForPlot), then renders it with a
// band raster of its own. The page must stay unchanged during the call.
RenderJobResult RenderPage(COnePage& page, const MachineParams& mp, IPrintedImageSink* sink);

// {"bands":N,"rows":N,"bytes":N}
std::string BandsJson(const RenderJobSummary& summary);

} // namespace brontel
