#pragma once
// Helpers shared by the simulator's tests: band streams built by hand, a
// temporary output directory, and the simulator served in-process.
#include "link/Protocol.h"
#include "sim/JobRecorder.h"
#include "sim/ParamStore.h"
#include "sim/PlotterModel.h"
#include "sim/SimServer.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace brontel::test {

// The program's request as the simulator reads it.
sim::wire::Frame SimFrame(const PlotterRequest& request);

// The band run-length coding: a zero word and its count for runs of zeros
// (at most 65000 a pair), any other word as it is.
std::vector<uint8_t> CompressWords(const std::vector<uint16_t>& words);
// A band of `rows` rows (plus the 30 lead-in rows) with `inked` non-zero words at its end.
std::vector<uint8_t> BandWithInk(int32_t rows, int inked);

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

std::string ReadText(const std::string& path);

// Runs a program of ours with its stdout and stderr going to `outFile`;
// its exit status, or -1 when it did not end within the time-out (it is killed then).
int RunProgram(std::vector<std::string> argv, const std::string& outFile, std::chrono::milliseconds timeout);

// A PNG as grey levels, one byte a pixel (0 black ... 255 white).

// The simulator on 127.0.0.1 and a free port, served by a thread of its own.
class InProcessSim {
public:
    explicit InProcessSim(const std::string& outDir, sim::SimTiming timing = FastTiming(), sim::BandFaults bandFaults = {},
                          sim::LinkFaults linkFaults = {});
    ~InProcessSim();

    uint16_t Port() const { return m_server->Port(); }
    sim::JobRecorder& Recorder() { return *m_recorder; }
    static sim::SimTiming FastTiming();

private:
    std::unique_ptr<sim::ParamStore> m_params;
    std::unique_ptr<sim::JobRecorder> m_recorder;
    std::unique_ptr<sim::PlotterModel> m_model;
    std::unique_ptr<sim::SimServer> m_server;
    std::thread m_thread;
};

} // namespace brontel::test
