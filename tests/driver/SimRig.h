#pragma once
// plotter-sim served in-process on 127.0.0.1 and a free port, recording what
// it was sent: each job's geometry, the band streams it printed and how the
// job ended, and the command log.
#include "machine/MachineParams.h"
#include "sim/IJobSink.h"
#include "sim/PlotterModel.h"
#include "sim/SimServer.h"

#include <memory>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

namespace brontel::test {

struct SimJob {
    int32_t rows = 0;
    int32_t bands = 0;
    std::vector<int32_t> printed;                 // band indexes, in the order printed
    std::vector<std::vector<uint8_t>> streams;    // their run-length streams
    std::string ended;                            // empty while the job runs
};

class SimRig : private sim::IJobSink {
public:
    static sim::SimTiming FastTiming();

    explicit SimRig(sim::SimTiming timing = FastTiming(), sim::BandFaults bandFaults = {}, sim::LinkFaults linkFaults = {});
    ~SimRig() override;

    uint16_t Port() const { return m_server->Port(); }
    std::vector<SimJob> Jobs() const;
    // One line per command: "plotter-sim: cmd CODE [DATA] -> REPLY".
    std::string Log() const;
    static MachineParams Params() { return StartupDefaults(0x0100007F); }

private:
    class LockedLog : public std::streambuf {
    public:
        std::string Text() const;

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;

    private:
        mutable std::mutex m_mutex;
        std::string m_text;
    };

    void JobStarted(int32_t rowsPerBand, int32_t bandCount, const sim::wire::ParamRecord& params) override;
    void BandPrinted(int32_t band, std::span<const uint8_t> stream) override;
    void JobEnded(const sim::JobReport& report) override;

    mutable std::mutex m_mutex;
    std::vector<SimJob> m_jobs;
    LockedLog m_logBuf;
    std::ostream m_log {&m_logBuf};
    std::unique_ptr<sim::PlotterModel> m_model;
    std::unique_ptr<sim::SimServer> m_server;
    std::thread m_thread;
};

} // namespace brontel::test
