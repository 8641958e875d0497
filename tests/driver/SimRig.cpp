#include "SimRig.h"

#include <stdexcept>

namespace brontel::test {

sim::SimTiming SimRig::FastTiming()
{
    using std::chrono::milliseconds;
    sim::SimTiming t;
    t.init = milliseconds(0);
    t.process = milliseconds(5);
    t.pass = milliseconds(5);
    t.finish = milliseconds(5);
    t.clean = milliseconds(20);
    t.error = milliseconds(20);
    return t;
}

SimRig::SimRig(sim::SimTiming timing, sim::BandFaults bandFaults, sim::LinkFaults linkFaults)
{
    const uint32_t loopback = 0x0100007F;
    // The simulator's own factory record, which the program's start-up record (Params) should match.
    m_model = std::make_unique<sim::PlotterModel>(sim::wire::ParamRecord::FactoryDefaults({127, 0, 0, 1}), loopback, timing,
                                                  bandFaults, static_cast<sim::IJobSink&>(*this),
                                                  [](const sim::wire::ParamRecord&) { return true; });
    m_server = std::make_unique<sim::SimServer>(*m_model, linkFaults, &m_log);
    std::string error;
    if (!m_server->Listen("127.0.0.1", 0, error))
        throw std::runtime_error(error);
    m_model->PowerOn(sim::PlotterModel::Clock::now());
    // Bounded even when a test hangs.
    m_thread = std::thread([this] { m_server->Run(sim::PlotterModel::Clock::now() + std::chrono::seconds(120)); });
}

SimRig::~SimRig()
{
    m_server->Stop();
    m_thread.join();
}

std::vector<SimJob> SimRig::Jobs() const
{
    std::lock_guard lock(m_mutex);
    return m_jobs;
}

std::string SimRig::Log() const
{
    return m_logBuf.Text();
}

void SimRig::JobStarted(int32_t rowsPerBand, int32_t bandCount, const sim::wire::ParamRecord&)
{
    std::lock_guard lock(m_mutex);
    m_jobs.push_back({rowsPerBand, bandCount, {}, {}, {}});
}

void SimRig::BandPrinted(int32_t band, std::span<const uint8_t> stream)
{
    std::lock_guard lock(m_mutex);
    if (m_jobs.empty())
        return;
    m_jobs.back().printed.push_back(band);
    m_jobs.back().streams.emplace_back(stream.begin(), stream.end());
}

void SimRig::JobEnded(const sim::JobReport& report)
{
    std::lock_guard lock(m_mutex);
    if (!m_jobs.empty())
        m_jobs.back().ended = report.ended;
}

std::string SimRig::LockedLog::Text() const
{
    std::lock_guard lock(m_mutex);
    return m_text;
}

SimRig::LockedLog::int_type SimRig::LockedLog::overflow(int_type c)
{
    if (c != traits_type::eof()) {
        std::lock_guard lock(m_mutex);
        m_text.push_back(static_cast<char>(c));
    }
    return c;
}

std::streamsize SimRig::LockedLog::xsputn(const char* s, std::streamsize n)
{
    std::lock_guard lock(m_mutex);
    m_text.append(s, static_cast<size_t>(n));
    return n;
}

} // namespace brontel::test
