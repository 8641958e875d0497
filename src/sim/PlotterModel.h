#pragma once
// The plotter's controller as the program sees it through the protocol: its
// state codes, band flow control, head position and parameter record. No
// I/O and no clock of its own: every call is given the time, and timed
// states (initialising, processing, a carriage pass, finishing, cleaning,
// errors) end when a later call sees their time has passed. Not thread-safe;
// the server calls it from one thread.
#include "BandStream.h"
#include "IJobSink.h"
#include "SimOptions.h"

#include "wire/Frames.h"
#include "wire/ParamRecord.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace brontel::sim {

// Feed position in motor pulses, carriage position in encoder pulses.
struct HeadPosition {
    int32_t feed = 0;
    int32_t carriage = 0;
    bool operator==(const HeadPosition&) const = default;
};

class PlotterModel {
public:
    using Clock = std::chrono::steady_clock;
    using Time = Clock::time_point;
    using SaveParams = std::function<bool(const wire::ParamRecord&)>;

    // `stored` is the record kept across runs; it reports `listenAddress` as
    // its ipAddress whatever was written to it, since the program connects to
    // the address the plotter reports.
    PlotterModel(const wire::ParamRecord& stored, uint32_t listenAddress, SimTiming timing, BandFaults faults,
                 IJobSink& sink, SaveParams save);

    void PowerOn(Time now);
    // A running job ends as "interrupted".
    void PowerOff(Time now);

    // The reply to one command frame.
    std::vector<uint8_t> HandleCommand(const wire::Frame& frame, Time now);

    // After a band query answered "not busy", the band's raster data may come.
    bool AwaitingRaster() const { return m_rasterBand >= 0; }
    bool RasterStarted() const { return m_stream.Started(); }
    // One 600-byte chunk; returns the acknowledgement (the state).
    uint8_t HandleRasterChunk(std::span<const uint8_t> chunk, Time now);
    // The band's data stopped coming (refused chunk, lost connection).
    void AbandonRaster();

    uint8_t State(Time now);
    HeadPosition Position(Time now);
    const wire::ParamRecord& StoredParams() const { return m_stored; }
    bool FanOn() const { return m_fan; }

private:
    std::vector<uint8_t> Dispatch(const wire::Frame& frame, Time now);
    void Advance(Time now);
    void SetState(uint8_t state, Time at);
    void StartJob(const wire::JobSize& job, Time now);
    void EndJob(const char* how, Time now);
    // Whether the band may come now (not busy).
    bool QueryBand(int32_t band, Time now);
    void BandSent(int32_t band, Time now);
    void StopJog(Time now);
    wire::ParamRecord Reported() const;

    wire::ParamRecord m_stored;
    uint32_t m_listenAddress;
    SimTiming m_timing;
    BandFaults m_faults;
    IJobSink& m_sink;
    SaveParams m_save;

    uint8_t m_state = wire::status::Initialising;
    Time m_stateSince {};
    Time m_until {};  // end of a timed state

    bool m_job = false;
    wire::JobSize m_geometry;
    Time m_jobStart {};
    int32_t m_nextBand = 0;   // bands sent and confirmed
    int32_t m_bandsDone = 0;  // bands whose pass has ended
    bool m_passing = false;
    Time m_passStart {}, m_passEnd {};
    int64_t m_rasterBytes = 0;
    bool m_busyBandSeen = false;
    Time m_busyBandSince {};
    bool m_timeoutFired = false;
    std::optional<Time> m_plottingSeen;  // first reply that showed "plotting"

    int32_t m_rasterBand = -1;  // band whose data is coming
    BandStream m_stream;
    std::vector<uint8_t> m_bandData;
    int32_t m_completeBand = -1;  // band whose data has all come, awaiting "band sent"
    std::vector<uint8_t> m_completeData;

    double m_feed = 0, m_carriage = 0;  // pulses
    uint8_t m_jog = 0;                  // 0 or the jog code 2-5
    Time m_jogSince {};
    HeadPosition m_startPoint;
    bool m_fan = false;
};

} // namespace brontel::sim
