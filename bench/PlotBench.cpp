// A whole marker plotted through the real plot engine (job start, plot
// thread, band pipeline, TCP transport) to plotter-sim served in-process on
// loopback, at several carriage pass times. Reports the bands per second the
// program achieved against the plotter's own rate (one band per pass), with
// the program's pauses as they are (pause scale 100 %) and with them taken
// out (0 %), which leaves the link and the band building.
#include "MarkerPage.h"

#include "driver/EngineLink.h"
#include "driver/PlotEngine.h"
#include "link/PlotterCommands.h"
#include "raster/PlotPreparation.h"
#include "sim/IJobSink.h"
#include "sim/PlotterModel.h"
#include "sim/SimServer.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace brontel;
using namespace std::chrono_literals;

namespace {

constexpr uint32_t kLoopback = 0x0100007F;  // 127.0.0.1, octets in memory order

struct CountingSink : sim::IJobSink {
    std::atomic<int> printed {0};
    void JobStarted(int32_t, int32_t, const sim::wire::ParamRecord&) override {}
    void BandPrinted(int32_t, std::span<const uint8_t>) override { ++printed; }
    void JobEnded(const sim::JobReport&) override {}
};

// plotter-sim on 127.0.0.1 and a free port, on a thread of its own.
class Plotter {
public:
    explicit Plotter(std::chrono::milliseconds pass)
    {
        sim::SimTiming timing;
        timing.init = 0ms;
        timing.process = 5ms;
        timing.pass = pass;
        timing.finish = 5ms;
        m_model = std::make_unique<sim::PlotterModel>(sim::wire::ParamRecord::FactoryDefaults({127, 0, 0, 1}), kLoopback,
                                                      timing, sim::BandFaults {}, sink,
                                                      [](const sim::wire::ParamRecord&) { return true; });
        m_server = std::make_unique<sim::SimServer>(*m_model, sim::LinkFaults {}, nullptr);
        std::string error;
        if (!m_server->Listen("127.0.0.1", 0, error))
            throw std::runtime_error(error);
        m_model->PowerOn(sim::PlotterModel::Clock::now());
        m_thread = std::thread([this] { m_server->Run(sim::PlotterModel::Clock::now() + 30min); });
    }
    ~Plotter()
    {
        m_server->Stop();
        m_thread.join();
    }
    uint16_t Port() const { return m_server->Port(); }

    CountingSink sink;

private:
    std::unique_ptr<sim::PlotterModel> m_model;
    std::unique_ptr<sim::SimServer> m_server;
    std::thread m_thread;
};

struct NoUsb : IUsbBackend {
    bool Find(uint16_t, uint16_t) override { return false; }
    bool Open() override { return false; }
    bool Claim(int) override { return false; }
    int BulkWrite(uint8_t, const uint8_t*, int, unsigned) override { return -1; }
    int BulkRead(uint8_t, uint8_t*, int, unsigned) override { return -1; }
    void Release(int) override {}
    void Close() override {}
};

struct QuietNotifier : IUserNotifier {
    std::atomic<int> errors {0};
    void Information(const std::string&, const std::string&) override {}
    void Warning(const std::string&, const std::string&) override { ++errors; }
    void Error(const std::string&, const std::string&) override { ++errors; }
    bool AskOkCancel(const std::string&, const std::string&) override { return true; }
};

// Runs the end-of-plot handler inline, on the plot thread, and lets the
// benchmark wait for it.
class InlineFrame : public IFrame {
public:
    PlotEngine* engine = nullptr;

    long Send(FrameMessage message, uintptr_t wParam) override
    {
        if (message == WM_PLOT_DONE) {
            engine->PlotEnded();
            std::lock_guard lock(m_mutex);
            m_result = static_cast<int>(wParam);
            m_done.notify_all();
        }
        return 0;
    }
    // WM_PLOT_DONE's wParam, 0 when the time ran out.
    int Wait(std::chrono::seconds limit)
    {
        std::unique_lock lock(m_mutex);
        m_done.wait_for(lock, limit, [this] { return m_result != 0; });
        const int result = m_result;
        m_result = 0;
        return result;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    int m_result = 0;
};

bool WaitReady(IPlotterLink& link, EngineState& state)
{
    for (int i = 0; i < 500; ++i) {
        if (PollStatus(link) == 0 && state.byLastStatus.load() == 1)
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

double BuildMsPerBand(const COnePage& page, const MachineParams& mp)
{
    COnePage working;
    PrepareWorkingPage(page, mp, working);
    CBandRaster raster;
    const int bands = raster.ComputeBandGeometry(working, mp);
    const auto start = std::chrono::steady_clock::now();
    for (int band = 0; band < bands; ++band) {
        raster.BuildBand(band);
        benchmark::DoNotOptimize(raster.CompressBand());
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return bands > 0 ? spent.count() / bands : 0.0;
}

void BM_PlotMarker(benchmark::State& bench)
{
    const auto pass = std::chrono::milliseconds(bench.range(0));
    const double pauseScale = static_cast<double>(bench.range(1)) / 100.0;
    const auto page = brontel::bench::MakeMarkerPage(1);
    const MachineParams mp = StartupDefaults(kLoopback);

    Plotter plotter(pass);
    EngineState state;
    state.connectViaEth = true;
    state.language = 1;
    state.machine.Set(mp);
    QuietNotifier notifier;
    EthOptions eth;
    eth.port = plotter.Port();
    EngineLink link(state, notifier, std::make_unique<NoUsb>(), eth);
    Sleeper sleeper(pauseScale);
    InlineFrame frame;
    PlotEngine engine(state, link.Link(), frame, notifier, sleeper, std::string());
    frame.engine = &engine;

    int bands = 0;
    double seconds = 0.0;
    for (auto _ : bench) {
        if (!WaitReady(link.Link(), state)) {
            bench.SkipWithError("plotter-sim never became ready");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        if (engine.StartJob(*page) != 0) {
            bench.SkipWithError("job refused");
            break;
        }
        if (frame.Wait(std::chrono::seconds(600)) != 1) {
            bench.SkipWithError("job did not end normally");
            break;
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        bench.SetIterationTime(spent.count());
        bands += state.nBandCount.load();
        seconds += spent.count();
    }
    state.bExiting = true;
    engine.Shutdown();

    const double achieved = seconds > 0.0 ? bands / seconds : 0.0;
    const double plotterRate = 1000.0 / static_cast<double>(pass.count());
    bench.counters["bands"] = bands;
    bench.counters["bands_per_s"] = achieved;
    bench.counters["plotter_bands_per_s"] = plotterRate;
    bench.counters["of_plotter_rate"] = achieved / plotterRate;
    bench.counters["build_ms_per_band"] = BuildMsPerBand(*page, mp);
    bench.counters["errors"] = notifier.errors.load();
}

// Pass time in ms, pause scale in per cent.
BENCHMARK(BM_PlotMarker)
    ->ArgNames({"pass_ms", "pauses_pct"})
    ->ArgsProduct({{25, 50, 100, 200}, {100, 0}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
