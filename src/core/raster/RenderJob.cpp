/*
 * Drives a band raster through a prepared page. It computes the band geometry and checks that a
 * band fits the buffer, then builds and compresses the bands in order. With a sink, it decodes
 * each band's stream back and passes the printed columns on before building the next band. It
 * stops at the first failure with a message, while keeping the summary gathered so far. RenderPage
 * prepares the page in place first, and BandsJson formats the summary.
 */
#include "raster/RenderJob.h"

#include "raster/CBandDecoder.h"
#include "raster/PlotPreparation.h"

#include <memory>
#include <span>

namespace brontel {

RenderJobResult RenderPreparedPage(const COnePage& page, const MachineParams& mp, CBandRaster& raster,
                                   IPrintedImageSink* sink)
{
    RenderJobResult result;
    const int bands = raster.ComputeBandGeometry(page, mp);
    result.summary.bands = bands;
    result.summary.rows = raster.BandRows();
    // A page with no bands skips the fit check and can still succeed with an empty image.
    if (bands > 0 && !raster.BandFits()) {
        result.error = "a band of " + std::to_string(raster.BandRows()) + " rows with a head offset of "
                       + std::to_string(raster.Params().h2) + " rows does not fit the "
                       + std::to_string(kMaxBandRows) + "-row band buffer";
        return result;
    }
    const RasterParams& rp = raster.Params();
    std::unique_ptr<CBandDecoder> decoder;
    if (sink != nullptr) {
        decoder = std::make_unique<CBandDecoder>();
        // The length is formed in 64 bits so that bands × step cannot overflow int.
        if (!sink->Begin(result.summary.rows, int64_t{bands} * rp.step)) {
            result.error = sink->Error();
            return result;
        }
    }
    for (int band = 0; band < bands; ++band) {
        if (raster.BuildBand(band) != 0) {
            result.error = "band " + std::to_string(band) + " could not be built";
            return result;
        }
        // Compressed lengths are summed with or without a sink, so the size summary is always
        // computed.
        const int length = raster.CompressBand();
        result.summary.bytes += length;
        if (decoder == nullptr)
            continue;
        const std::span<const uint8_t> stream(raster.CompressedBand(), size_t(length));
        const BandDecodeResult decoded = decoder->Decode(stream, raster.BandRows(), rp);
        if (!decoded.ok) {
            result.error = "band " + std::to_string(band) + " does not decode: " + decoded.error;
            return result;
        }
        // Each band moves the paper by step columns, a blank one too.
        if (!sink->AddBand(decoder->Bitmap(), decoder->InkRows(), decoder->Rows(), rp.step)) {
            result.error = sink->Error();
            return result;
        }
    }
    // ok becomes true only after every band and the sink's Finish have succeeded.
    if (sink != nullptr && !sink->Finish()) {
        result.error = sink->Error();
        return result;
    }
    result.ok = true;
    return result;
}

RenderJobResult RenderPage(COnePage& page, const MachineParams& mp, IPrintedImageSink* sink)
{
    // This changes the caller's page and uses a fresh raster per call, so repeated calls on the
    // same page would prepare it twice.
    PreparePageForPlot(page, mp);
    CBandRaster raster;
    return RenderPreparedPage(page, mp, raster, sink);
}

std::string BandsJson(const RenderJobSummary& summary)
{
    // For example, 3 bands of 150 rows and 900 bytes give {"bands":3,"rows":150,"bytes":900}.
    return "{\"bands\":" + std::to_string(summary.bands) + ",\"rows\":" + std::to_string(summary.rows)
           + ",\"bytes\":" + std::to_string(summary.bytes) + "}";
}

} // namespace brontel
