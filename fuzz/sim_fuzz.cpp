// The simulated plotter's side of a connection fed arbitrary bytes: frames,
// band queries, raster chunks and band streams decoded as the simulator
// decodes them. Nothing may crash, hang or read out of bounds.
#include "sim/SimSession.h"
#include "sim/wire/BandDecoder.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

using namespace brontel::sim;

namespace {

struct DecodingSink : IJobSink {
    wire::PrintedBand band;
    wire::HeadGeometry heads;
    int32_t rows = 0;
    void JobStarted(int32_t rowsPerBand, int32_t, const wire::ParamRecord& params) override
    {
        rows = rowsPerBand;
        heads = wire::HeadGeometry::Of(params);
    }
    void BandPrinted(int32_t, std::span<const uint8_t> stream) override { wire::DecodeBand(stream, rows, heads, band); }
    void JobEnded(const JobReport&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte sets how the rest arrives: in pieces of 1 to 256 bytes.
    const size_t piece = size_t(data[0]) + 1;
    static DecodingSink sink;
    SimTiming timing;
    timing.init = timing.process = timing.pass = timing.finish = std::chrono::milliseconds(1);
    PlotterModel model(wire::ParamRecord::FactoryDefaults({127, 0, 0, 1}), 0x0100007F, timing, {}, sink, nullptr);
    LinkFaults faults;
    FaultCounters counters;
    SimSession session(model, faults, counters, nullptr);
    auto now = PlotterModel::Time {} + std::chrono::hours(1);
    model.PowerOn(now);
    for (size_t at = 1; at < size; at += piece) {
        now += std::chrono::milliseconds(1);
        const std::span<const uint8_t> bytes(data + at, std::min(piece, size - at));
        if (!session.Feed(bytes, now, [](std::vector<uint8_t>) { return true; }))
            break;
    }
    model.PowerOff(now);
    return 0;
}
