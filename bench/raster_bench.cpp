// Speed of building and compressing every band of a marker job, against the
// plain way of drawing every curve into every band.
//
//   build/bin/raster_bench
//
// Counters: bands, rows (nBandRows), points, stream_MB (compressed bytes of
// the job), per_band_ms; for the plain build `x_slower` (its time over the
// indexed job's); for 60 m `x_of_20m` (its time over the 20 m job's) and
// `x_of_20m_per_point` (the same per point of the page). These
// use the thread's CPU time, best of the iterations, so that other processes
// on a shared machine do not skew the ratios; the Time column is wall time.
#include "MarkerPage.h"

#include "raster/BandCompression.h"
#include "raster/CBandRaster.h"
#include "raster/CNozzleMap.h"
#include "raster/PolylineRaster.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <map>
#include <vector>

using namespace brontel;

namespace {

double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

const COnePage& Marker(int metres)
{
    static std::map<int, std::unique_ptr<COnePage>> pages;
    auto& p = pages[metres];
    if (!p)
        p = bench::MakeMarkerPage(metres);
    return *p;
}

CBandRaster& Raster()
{
    static CBandRaster raster;
    return raster;
}

std::map<int, double>& JobSeconds()
{
    static std::map<int, double> seconds;
    return seconds;
}

void SetCommonCounters(benchmark::State& state, const COnePage& page, int bands, int rows, int64_t bytes)
{
    state.counters["bands"] = bands;
    state.counters["rows"] = rows;
    state.counters["points"] = double(page.PointCount());
    state.counters["stream_MB"] = double(bytes) / 1e6;
}

// The whole job as the plot thread does it, index built per job included.
void BM_Job(benchmark::State& state)
{
    const int metres = int(state.range(0));
    const COnePage& page = Marker(metres);
    const MachineParams mp = StartupDefaults(0);
    CBandRaster& raster = Raster();
    double best = 1e30;
    int64_t bytes = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        const int bands = raster.ComputeBandGeometry(page, mp);
        bytes = 0;
        for (int b = 0; b < bands; ++b) {
            raster.BuildBand(b);
            bytes += raster.CompressBand();
        }
        benchmark::DoNotOptimize(bytes);
        best = std::min(best, ThreadCpuSeconds() - start);
    }
    JobSeconds()[metres] = best;
    SetCommonCounters(state, page, raster.BandCount(), raster.BandRows(), bytes);
    state.counters["cpu_ms"] = best * 1e3;
    state.counters["per_band_ms"] = best * 1e3 / raster.BandCount();
    if (metres == 60 && JobSeconds().count(20)) {
        // The generated 60 m page is not exactly three times as dense as the
        // 20 m one: also the ratio per point of ink.
        state.counters["x_of_20m"] = best / JobSeconds()[20];
        state.counters["x_of_20m_per_point"] =
            best / JobSeconds()[20] * double(Marker(20).PointCount()) / double(page.PointCount());
    }
}

// The 20 m job with other pens: wide (round ends and joins) and dashed.
void BM_JobPen(benchmark::State& state)
{
    const int lineWidth = int(state.range(0));
    const bool dashed = state.range(1) != 0;
    static std::unique_ptr<COnePage> page;
    if (!page)
        page = bench::MakeMarkerPage(20);
    for (auto& c : page->m_curves)
        c->m_nLineStyle = dashed ? 1 : 0;
    MachineParams mp = StartupDefaults(0);
    mp.byLineWidth = static_cast<uint8_t>(lineWidth);
    CBandRaster& raster = Raster();
    double best = 1e30;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        const int bands = raster.ComputeBandGeometry(*page, mp);
        int64_t bytes = 0;
        for (int b = 0; b < bands; ++b) {
            raster.BuildBand(b);
            bytes += raster.CompressBand();
        }
        benchmark::DoNotOptimize(bytes);
        best = std::min(best, ThreadCpuSeconds() - start);
    }
    state.counters["cpu_ms"] = best * 1e3;
    state.counters["per_band_ms"] = best * 1e3 / raster.BandCount();
}

// Each band of the 20 m job timed on its own: median and slowest.
void BM_BandTimes(benchmark::State& state)
{
    const COnePage& page = Marker(int(state.range(0)));
    const MachineParams mp = StartupDefaults(0);
    CBandRaster& raster = Raster();
    std::vector<double> times;
    for (auto _ : state) {
        const int bands = raster.ComputeBandGeometry(page, mp);
        times.clear();
        for (int b = 0; b < bands; ++b) {
            const double start = ThreadCpuSeconds();
            raster.BuildBand(b);
            benchmark::DoNotOptimize(raster.CompressBand());
            times.push_back(ThreadCpuSeconds() - start);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_band_us"] = times[times.size() / 2] * 1e6;
    state.counters["p99_band_us"] = times[times.size() * 99 / 100] * 1e6;
    state.counters["max_band_us"] = times.back() * 1e6;
}

// Index building alone (ComputeBandGeometry).
void BM_Index(benchmark::State& state)
{
    const COnePage& page = Marker(int(state.range(0)));
    const MachineParams mp = StartupDefaults(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(Raster().ComputeBandGeometry(page, mp));
}

// The plain way: whole buffers cleared, every curve mapped and drawn
// (clipped) into every band, every row assembled, every word compressed.
void BM_JobPlain(benchmark::State& state)
{
    const int metres = int(state.range(0));
    const COnePage& page = Marker(metres);
    const MachineParams mp = StartupDefaults(0);
    const RasterParams rp = RasterParamsFrom(mp);
    BandGeometry g;
    const int bands = ComputeBandGeometry(page, rp, g);
    std::vector<uint8_t> bitmap(kBandBitmapBytes), buffer(kBandBufferBytes), out(kCompressedBandBytes);
    std::vector<uint64_t> inkRows(RowSetWords(kMaxBandRows));
    std::vector<PixelPoint> scratch;
    const CNozzleMap nozzles(rp);
    double best = 1e30;
    int64_t bytes = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        bytes = 0;
        for (int b = 0; b < bands; ++b) {
            std::memset(bitmap.data(), 0, bitmap.size());
            std::memset(buffer.data(), 0, buffer.size());
            BitmapWindow w{bitmap.data(), kBandRowBytes, int64_t{b} * rp.step, kBandColumns, g.nBandRows,
                           inkRows.data()};
            DrawPageDirect(w, page, rp, scratch);
            nozzles.Assemble(bitmap.data(), nullptr, g.nBandRows, buffer.data(), nullptr);
            std::memset(out.data(), 0, kBandBufferBytes);
            bytes += int64_t(CompressBandRows(buffer.data(), g.nBandRows + kLeadInRows, nullptr, out.data()));
        }
        benchmark::DoNotOptimize(bytes);
        best = std::min(best, ThreadCpuSeconds() - start);
    }
    SetCommonCounters(state, page, bands, g.nBandRows, bytes);
    state.counters["cpu_ms"] = best * 1e3;
    state.counters["per_band_ms"] = best * 1e3 / bands;
    if (JobSeconds().count(metres))
        state.counters["x_slower"] = best / JobSeconds()[metres];
}

} // namespace

BENCHMARK(BM_Job)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_JobPen)
    ->ArgNames({"width", "dashed"})
    ->Args({2, 0})
    ->Args({5, 0})
    ->Args({20, 0})
    ->Args({1, 1})
    ->Args({5, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_BandTimes)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Index)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_JobPlain)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
