#pragma once
// Builds and compresses a job's bands on a thread of its own, at most one
// band ahead of the band being sent, so that the plotter never waits for the
// rasteriser between two bands. The bytes are those CBandRaster gives band
// by band: only when they are made changes.
//
// Threads: the sender (the plot thread) calls Take and Stop; the builder
// thread is the pipeline's own. The raster belongs to the builder from the
// constructor until Stop returns (the destructor stops too); its two
// compressed slots alternate between the band the sender holds and the
// band being built.
#include "raster/CBandRaster.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

namespace brontel {

class BandPipeline {
public:
    // Starts building band 0 at once; `raster` holds the job's geometry.
    explicit BandPipeline(CBandRaster& raster);
    ~BandPipeline();
    BandPipeline(const BandPipeline&) = delete;
    BandPipeline& operator=(const BandPipeline&) = delete;

    struct Band {
        std::span<const uint8_t> buffer;  // the stream and its transport padding (zeros)
        int length = -1;                  // bytes of the stream; -1 when the band could not be built
    };

    // Band `band`, once built. Bands are taken in order: taking the band
    // held again gives the same bytes (a resend), taking the next one gives
    // the held band's buffer back to the builder; a band before the one
    // held, or outside the job, has length -1. Empty once stopped.
    std::optional<Band> Take(int band);

    // Ends the builder after the band it is working on; idempotent.
    void Stop();

private:
    void Build();
    // The builder may fill band's slot: the band that used it last is
    // neither held nor to be taken again.
    bool SlotFree(int band) const { return band < CBandRaster::kCompressedSlots || m_held > band - 2; }

    CBandRaster& m_raster;
    const int m_count;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_built = 0;   // bands built so far, in order
    int m_held = -1;   // the band the sender holds
    int m_length[CBandRaster::kCompressedSlots] = {-1, -1};
    bool m_failed = false;  // a band could not be built; none after it is
    bool m_stop = false;
    std::thread m_builder;
};

} // namespace brontel
