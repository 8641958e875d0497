#pragma once
// The simulated plotter's paper for one job: each band's stream decoded with
// the engine's band decoder and streamed into a PNG as it is printed, so a
// long job never sits whole in memory. Bands that were never printed (a job
// cancelled or cut short) stay blank paper.
#include "machine/MachineParams.h"
#include "raster/BandLayout.h"
#include "raster/CBandDecoder.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace brontel {
class CPngBandWriter;
}

namespace brontel::sim {

class PrintedPaper {
public:
    PrintedPaper();
    ~PrintedPaper();

    // Errors are kept in Error(); a paper that failed takes no more bands.
    bool Begin(const std::string& pngPath, int32_t rowsPerBand, int32_t bandCount, const MachineParams& params);
    // The next band's stream. A stream that does not decode prints blank and is counted.
    bool Print(std::span<const uint8_t> stream);
    bool Finish();

    int DecodeErrors() const { return m_decodeErrors; }
    const std::string& Error() const { return m_error; }

private:
    bool AddBlankBand();

    CBandDecoder m_decoder;
    std::unique_ptr<CPngBandWriter> m_png;
    RasterParams m_rp;
    int32_t m_rows = 0;
    int32_t m_bands = 0;
    int32_t m_printed = 0;
    int m_decodeErrors = 0;
    std::string m_error;
};

} // namespace brontel::sim
