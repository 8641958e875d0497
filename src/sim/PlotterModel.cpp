#include "PlotterModel.h"

#include "wire/BandDecoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace brontel::sim {

namespace {

constexpr int32_t kLeadInRows = wire::kLeadInRows;
constexpr int32_t kMaxBufferRows = 26000;
constexpr int32_t kWordsPerRow = wire::kBandRowWords;
constexpr double kJogFeedMmPerS = 50;
constexpr double kJogCarriageMmPerS = 200;
constexpr double kFeedPixelsPerMm = 12;

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The program may write any record; the motors keep a sane scale whatever it holds.
double Scale(double value, double fallback)
{
    return std::isfinite(value) && value > 0 && value < 1e6 ? value : fallback;
}

} // namespace

PlotterModel::PlotterModel(const wire::ParamRecord& stored, uint32_t listenAddress, SimTiming timing, BandFaults faults,
                           IJobSink& sink, SaveParams save)
    : m_stored(stored), m_listenAddress(listenAddress), m_timing(timing), m_faults(faults), m_sink(sink),
      m_save(std::move(save))
{
}

void PlotterModel::PowerOn(Time now)
{
    SetState(wire::status::Initialising, now);
    m_until = now + m_timing.init;
}

void PlotterModel::PowerOff(Time now)
{
    Advance(now);
    if (m_job)
        EndJob("interrupted", now);
}

void PlotterModel::SetState(uint8_t s, Time at)
{
    m_state = s;
    m_stateSince = at;
}

uint8_t PlotterModel::State(Time now)
{
    Advance(now);
    return m_state;
}

void PlotterModel::Advance(Time now)
{
    for (;;) {
        const bool timed = m_state == wire::status::Initialising || m_state == wire::status::Processing || m_state == wire::status::Cleaning
                           || m_state == wire::status::Finishing || m_state == wire::status::MemoryError
                           || m_state == wire::status::CarriageTimeout;
        if (timed && now >= m_until) {
            const Time at = m_until;
            if (m_state == wire::status::Processing) {
                SetState(wire::status::Plotting, at);
            } else {
                if (m_state == wire::status::Finishing)
                    EndJob("completed", at);
                SetState(wire::status::Ready, at);
            }
            continue;
        }
        if (m_passing && now >= m_passEnd) {
            m_passing = false;
            m_bandsDone = m_nextBand;
            continue;
        }
        // A job without bands shows "plotting" until the program has seen it,
        // or the program would take the job for one that never began.
        if (m_state == wire::status::Plotting && m_job && !m_passing && m_bandsDone >= m_geometry.bandCount
            && (m_geometry.bandCount > 0 || m_plottingSeen)) {
            // The last pass is over: finish from then on.
            const Time at = std::max({m_stateSince, m_passEnd, m_plottingSeen.value_or(m_stateSince)});
            SetState(wire::status::Finishing, at);
            m_until = at + m_timing.finish;
            continue;
        }
        return;
    }
}

wire::ParamRecord PlotterModel::Reported() const
{
    wire::ParamRecord r = m_stored;
    std::memcpy(r.ip.data(), &m_listenAddress, r.ip.size());
    return r;
}

HeadPosition PlotterModel::Position(Time now)
{
    Advance(now);
    double feed = m_feed;
    double carriage = m_carriage;
    const double feedPulsesPerMm = Scale(m_stored.feedPulsesPerMm, 60.8);
    const double pulsesPerCarriageMm = Scale(m_stored.carriagePixelsPerMm, 6.153) * m_stored.jetPulses;
    if (m_jog != 0) {
        const double t = Seconds(now - m_jogSince);
        switch (m_jog) {
        case wire::code::JogDown: feed += t * kJogFeedMmPerS * feedPulsesPerMm; break;
        case wire::code::JogUp: feed -= t * kJogFeedMmPerS * feedPulsesPerMm; break;
        case wire::code::JogLeft: carriage -= t * kJogCarriageMmPerS * pulsesPerCarriageMm; break;
        case wire::code::JogRight: carriage += t * kJogCarriageMmPerS * pulsesPerCarriageMm; break;
        }
    }
    if (m_passing) {
        // The carriage sweeps the band's rows, every other pass the other way.
        const double span = Seconds(m_passEnd - m_passStart);
        const double f = span > 0 ? std::clamp(Seconds(now - m_passStart) / span, 0.0, 1.0) : 1.0;
        const double sweep = double(m_geometry.rowsPerBand) * m_stored.jetPulses;
        carriage = (m_nextBand % 2 == 1) ? f * sweep : (1 - f) * sweep;
    }
    // A jog held long enough runs past what the reply's int32 can say: the head stops at its end.
    auto pulses = [](double v) {
        return static_cast<int32_t>(std::clamp(std::round(v), double(INT32_MIN), double(INT32_MAX)));
    };
    return {pulses(feed), pulses(carriage)};
}

void PlotterModel::StopJog(Time now)
{
    const HeadPosition p = Position(now);
    m_feed = p.feed;
    m_carriage = p.carriage;
    m_jog = 0;
}

void PlotterModel::StartJob(const wire::JobSize& job, Time now)
{
    m_job = true;
    m_geometry = job;
    m_jobStart = now;
    m_nextBand = 0;
    m_bandsDone = 0;
    m_passing = false;
    m_rasterBytes = 0;
    m_busyBandSeen = false;
    m_timeoutFired = false;
    m_plottingSeen.reset();
    m_passEnd = now;
    AbandonRaster();
    m_completeBand = -1;
    m_sink.JobStarted(job.rowsPerBand, job.bandCount, m_stored);
    SetState(wire::status::Processing, now);
    m_until = now + m_timing.process;
}

void PlotterModel::EndJob(const char* how, Time now)
{
    if (!m_job)
        return;
    JobReport report;
    report.rowsPerBand = m_geometry.rowsPerBand;
    report.bandCount = m_geometry.bandCount;
    report.bandsPrinted = m_nextBand;
    report.bytesReceived = m_rasterBytes;
    report.durationMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_jobStart).count();
    report.ended = how;
    m_job = false;
    m_passing = false;
    AbandonRaster();
    m_completeBand = -1;
    m_completeData.clear();
    m_sink.JobEnded(report);
}

bool PlotterModel::QueryBand(int32_t band, Time now)
{
    if (m_job && m_state == wire::status::Plotting && band == m_faults.carriageTimeoutAt && !m_timeoutFired) {
        m_timeoutFired = true;
        EndJob("carriage time-out", now);
        SetState(wire::status::CarriageTimeout, now);
        m_until = now + m_timing.error;
    }
    bool busy = !m_job || m_state != wire::status::Plotting || m_passing || band > m_nextBand || band < 0
                || band >= m_geometry.bandCount;
    if (band == m_faults.busyBand && m_job) {
        if (!m_busyBandSeen) {
            m_busyBandSeen = true;
            m_busyBandSince = now;
        }
        if (m_faults.busyBandFor.count() == 0 || now < m_busyBandSince + m_faults.busyBandFor)
            busy = true;
    }
    if (!busy) {
        // A band asked for again (its "band sent" was lost) is taken again
        // but printed only once.
        m_rasterBand = band;
        m_stream.Reset(int64_t(m_geometry.rowsPerBand + kLeadInRows) * kWordsPerRow);
        m_bandData.clear();
    }
    return !busy;
}

uint8_t PlotterModel::HandleRasterChunk(std::span<const uint8_t> chunk, Time now)
{
    Advance(now);
    if (m_job)
        m_rasterBytes += static_cast<int64_t>(chunk.size());
    if (m_rasterBand < 0)
        return m_state;
    const size_t used = m_stream.Feed(chunk);
    m_bandData.insert(m_bandData.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(used));
    if (m_stream.Complete()) {
        m_completeBand = m_rasterBand;
        m_completeData = std::move(m_bandData);
        m_bandData.clear();
        m_rasterBand = -1;
    }
    return m_state;
}

void PlotterModel::AbandonRaster()
{
    m_rasterBand = -1;
    m_stream.Reset(0);
    m_bandData.clear();
}

void PlotterModel::BandSent(int32_t band, Time now)
{
    AbandonRaster();
    if (!m_job || band != m_completeBand) {
        m_completeBand = -1;
        return;
    }
    m_completeBand = -1;
    if (band != m_nextBand)
        return;  // printed already
    m_sink.BandPrinted(band, m_completeData);
    m_completeData.clear();
    ++m_nextBand;
    // The paper moves on by the band's width of nozzle columns.
    const int step = wire::HeadGeometry::Of(m_stored).Columns();
    m_feed += step / kFeedPixelsPerMm * Scale(m_stored.feedPulsesPerMm, 60.8);
    m_passing = true;
    m_passStart = now;
    m_passEnd = now + m_timing.pass;
}

std::vector<uint8_t> PlotterModel::HandleCommand(const wire::Frame& frame, Time now)
{
    auto reply = Dispatch(frame, now);
    if (m_job && m_state == wire::status::Plotting && !m_plottingSeen)
        m_plottingSeen = now;
    return reply;
}

std::vector<uint8_t> PlotterModel::Dispatch(const wire::Frame& frame, Time now)
{
    Advance(now);
    const std::span<const uint8_t> data = frame.data;
    const uint8_t code = frame.code;
    switch (code) {
    case wire::code::JogStop:
        StopJog(now);
        break;
    case wire::code::JogDown:
    case wire::code::JogUp:
    case wire::code::JogLeft:
    case wire::code::JogRight:
        if (m_state == wire::status::Ready) {
            StopJog(now);
            m_jog = code;
            m_jogSince = now;
        }
        break;
    case wire::code::FanOn:
    case wire::code::FanOff:
        m_fan = code == wire::code::FanOn;
        break;
    case wire::code::SetStartPoint:
        StopJog(now);
        m_startPoint = {static_cast<int32_t>(m_feed), static_cast<int32_t>(m_carriage)};
        break;
    case wire::code::ReturnToStart:
    case wire::code::ReturnToOrigin:
        if (m_state == wire::status::Ready) {
            StopJog(now);
            const HeadPosition to = code == wire::code::ReturnToStart ? m_startPoint : HeadPosition {};
            m_feed = to.feed;
            m_carriage = to.carriage;
        }
        break;
    case wire::code::CleanHeads:
        if (m_state == wire::status::Ready) {
            StopJog(now);
            SetState(wire::status::Cleaning, now);
            m_until = now + m_timing.clean;
        }
        break;
    case wire::code::PauseJob:
        if (m_state == wire::status::Plotting)
            SetState(wire::status::Paused, now);
        break;
    case wire::code::ContinueJob:
        if (m_state == wire::status::Paused)
            SetState(wire::status::Plotting, now);
        Advance(now);
        break;
    case wire::code::CancelJob:
        if (m_job) {
            EndJob("cancelled", now);
            SetState(wire::status::Ready, now);
        }
        break;
    case wire::code::StatusPoll:
        break;
    case wire::code::ReadPosition: {
        const HeadPosition p = Position(now);
        const auto bytes = wire::PositionReply(p.feed, p.carriage);
        return {bytes.begin(), bytes.end()};
    }
    case wire::code::ReadParams: {
        const auto bytes = Reported().Encode();
        return {bytes.begin(), bytes.end()};
    }
    case wire::code::WriteParams: {
        if (const auto written = wire::ParamRecord::Decode(data)) {
            m_stored = *written;
            if (m_save)
                m_save(m_stored);
        }
        break;
    }
    case wire::code::StartJob: {
        const auto job = wire::ParseStartJob(data);
        if (m_state != wire::status::Ready || !job)
            break;
        if (job->rowsPerBand < 1 || job->rowsPerBand > kMaxBufferRows - kLeadInRows || job->bandCount < 0) {
            // More rows than the plotter's band memory holds.
            SetState(wire::status::MemoryError, now);
            m_until = now + m_timing.error;
            break;
        }
        StopJog(now);
        StartJob(*job, now);
        break;
    }
    case wire::code::BandQuery: {
        const auto band = wire::ParseBandIndex(data);
        const bool ready = band && QueryBand(*band, now);
        const auto bytes = wire::BandQueryReply(m_state, !ready, m_bandsDone);
        return {bytes.begin(), bytes.end()};
    }
    case wire::code::BandSent: {
        const auto band = wire::ParseBandIndex(data);
        if (band)
            BandSent(*band, now);
        return {m_state, 0};
    }
    default:
        break;
    }
    return {m_state};
}

} // namespace brontel::sim
