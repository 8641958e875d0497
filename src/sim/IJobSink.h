#pragma once
// Where the simulated plotter's paper goes: one job at a time, bands in order.
#include "wire/ParamRecord.h"

#include <cstdint>
#include <span>
#include <string>

namespace brontel::sim {

struct JobReport {
    int32_t rowsPerBand = 0;
    int32_t bandCount = 0;
    int32_t bandsPrinted = 0;
    int64_t bytesReceived = 0;  // raster bytes on the wire, padding included
    int64_t durationMs = 0;
    std::string ended;          // "completed", "cancelled", "carriage time-out", "interrupted"
};

class IJobSink {
public:
    virtual ~IJobSink() = default;
    virtual void JobStarted(int32_t rowsPerBand, int32_t bandCount, const wire::ParamRecord& params) = 0;
    // The band's run-length stream, without the chunk padding. Bands come in order 0, 1, ...
    virtual void BandPrinted(int32_t band, std::span<const uint8_t> stream) = 0;
    virtual void JobEnded(const JobReport& report) = 0;
};

} // namespace brontel::sim
