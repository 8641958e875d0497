#include "PlotterModel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace brontel::sim {

namespace {

constexpr int32_t kLeadInRows = 30;
constexpr int32_t kMaxBufferRows = 26000;
constexpr int32_t kWordsPerRow = 22;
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

PlotterModel::PlotterModel(const MachineParams& stored, uint32_t listenAddress, SimTiming timing, BandFaults faults,
                           IJobSink& sink, SaveParams save)
    : m_stored(stored), m_listenAddress(listenAddress), m_timing(timing), m_faults(faults), m_sink(sink),
      m_save(std::move(save))
{
}

void PlotterModel::PowerOn(Time now)
{
    SetState(state::Initialising, now);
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
        const bool timed = m_state == state::Initialising || m_state == state::Processing || m_state == state::Cleaning
                           || m_state == state::Finishing || m_state == state::MemoryError
                           || m_state == state::CarriageTimeout;
        if (timed && now >= m_until) {
            const Time at = m_until;
            if (m_state == state::Processing) {
                SetState(state::Plotting, at);
            } else {
                if (m_state == state::Finishing)
                    EndJob("completed", at);
                SetState(state::Ready, at);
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
        if (m_state == state::Plotting && m_job && !m_passing && m_bandsDone >= m_geometry.bandCount
            && (m_geometry.bandCount > 0 || m_plottingSeen)) {
            // The last pass is over: finish from then on.
            const Time at = std::max({m_stateSince, m_passEnd, m_plottingSeen.value_or(m_stateSince)});
            SetState(state::Finishing, at);
            m_until = at + m_timing.finish;
            continue;
        }
        return;
    }
}

MachineParams PlotterModel::Reported() const
{
    MachineParams mp = m_stored;
    mp.ipAddress = m_listenAddress;
    return mp;
}

PlotterPosition PlotterModel::Position(Time now)
{
    Advance(now);
    double feed = m_feed;
    double carriage = m_carriage;
    const double feedPulsesPerMm = Scale(m_stored.dFeedPulsesPerMm, 60.8);
    const double pulsesPerCarriageMm = Scale(m_stored.dCarriagePixelsPerMm, 6.153) * m_stored.byJetPulses;
    if (m_jog != 0) {
        const double t = Seconds(now - m_jogSince);
        switch (m_jog) {
        case cmd::JogDown: feed += t * kJogFeedMmPerS * feedPulsesPerMm; break;
        case cmd::JogUp: feed -= t * kJogFeedMmPerS * feedPulsesPerMm; break;
        case cmd::JogLeft: carriage -= t * kJogCarriageMmPerS * pulsesPerCarriageMm; break;
        case cmd::JogRight: carriage += t * kJogCarriageMmPerS * pulsesPerCarriageMm; break;
        }
    }
    if (m_passing) {
        // The carriage sweeps the band's rows, every other pass the other way.
        const double span = Seconds(m_passEnd - m_passStart);
        const double f = span > 0 ? std::clamp(Seconds(now - m_passStart) / span, 0.0, 1.0) : 1.0;
        const double sweep = double(m_geometry.rowsPerBand) * m_stored.byJetPulses;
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
    const PlotterPosition p = Position(now);
    m_feed = p.feed;
    m_carriage = p.carriage;
    m_jog = 0;
}

void PlotterModel::StartJob(const JobGeometry& job, Time now)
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
    SetState(state::Processing, now);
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

BandStatus PlotterModel::QueryBand(int32_t band, Time now)
{
    if (m_job && m_state == state::Plotting && band == m_faults.carriageTimeoutAt && !m_timeoutFired) {
        m_timeoutFired = true;
        EndJob("carriage time-out", now);
        SetState(state::CarriageTimeout, now);
        m_until = now + m_timing.error;
    }
    bool busy = !m_job || m_state != state::Plotting || m_passing || band > m_nextBand || band < 0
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
    return {m_state, static_cast<uint8_t>(busy ? 1 : 0), m_bandsDone};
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
    const int step = m_stored.byHeadSelect == 0 ? 300 - m_stored.byHeadOverlap : 150;
    m_feed += step / kFeedPixelsPerMm * Scale(m_stored.dFeedPulsesPerMm, 60.8);
    m_passing = true;
    m_passStart = now;
    m_passEnd = now + m_timing.pass;
}

std::vector<uint8_t> PlotterModel::HandleCommand(const CommandFrame& frame, Time now)
{
    auto reply = Dispatch(frame, now);
    if (m_job && m_state == state::Plotting && !m_plottingSeen)
        m_plottingSeen = now;
    return reply;
}

std::vector<uint8_t> PlotterModel::Dispatch(const CommandFrame& frame, Time now)
{
    Advance(now);
    const auto data = frame.Data();
    const uint8_t code = frame.Code();
    switch (code) {
    case cmd::JogStop:
        StopJog(now);
        break;
    case cmd::JogDown:
    case cmd::JogUp:
    case cmd::JogLeft:
    case cmd::JogRight:
        if (m_state == state::Ready) {
            StopJog(now);
            m_jog = code;
            m_jogSince = now;
        }
        break;
    case cmd::FanOn:
    case cmd::FanOff:
        m_fan = code == cmd::FanOn;
        break;
    case cmd::SetStartPoint:
        StopJog(now);
        m_startPoint = {static_cast<int32_t>(m_feed), static_cast<int32_t>(m_carriage)};
        break;
    case cmd::ReturnToStart:
    case cmd::ReturnToOrigin:
        if (m_state == state::Ready) {
            StopJog(now);
            const PlotterPosition to = code == cmd::ReturnToStart ? m_startPoint : PlotterPosition {};
            m_feed = to.feed;
            m_carriage = to.carriage;
        }
        break;
    case cmd::CleanHeads:
        if (m_state == state::Ready) {
            StopJog(now);
            SetState(state::Cleaning, now);
            m_until = now + m_timing.clean;
        }
        break;
    case cmd::PauseJob:
        if (m_state == state::Plotting)
            SetState(state::Paused, now);
        break;
    case cmd::ContinueJob:
        if (m_state == state::Paused)
            SetState(state::Plotting, now);
        Advance(now);
        break;
    case cmd::CancelJob:
        if (m_job) {
            EndJob("cancelled", now);
            SetState(state::Ready, now);
        }
        break;
    case cmd::StatusPoll:
        break;
    case cmd::ReadPosition: {
        const auto bytes = EncodePosition(Position(now));
        return {bytes.begin(), bytes.end()};
    }
    case cmd::ReadParams: {
        const auto bytes = ToWire(Reported());
        return {bytes.begin(), bytes.end()};
    }
    case cmd::WriteParams: {
        MachineParams written {};
        if (FromWire(data, written) && data.size() == kMachineParamsWireSize) {
            m_stored = written;
            if (m_save)
                m_save(m_stored);
        }
        break;
    }
    case cmd::StartJob: {
        const auto job = DecodeStartJob(data);
        if (m_state != state::Ready || !job)
            break;
        if (job->rowsPerBand < 1 || job->rowsPerBand > kMaxBufferRows - kLeadInRows || job->bandCount < 0) {
            // More rows than the plotter's band memory holds.
            SetState(state::MemoryError, now);
            m_until = now + m_timing.error;
            break;
        }
        StopJog(now);
        StartJob(*job, now);
        break;
    }
    case cmd::BandQuery: {
        const auto band = DecodeBandIndex(data);
        const BandStatus status = band ? QueryBand(*band, now) : BandStatus {m_state, 1, m_bandsDone};
        const auto bytes = EncodeBandStatus(status);
        return {bytes.begin(), bytes.end()};
    }
    case cmd::BandSent: {
        const auto band = DecodeBandIndex(data);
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
