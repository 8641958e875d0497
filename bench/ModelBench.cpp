// Layout operations and undo snapshots on large markers.
#include "model/CBrontelDoc.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace brontel;

namespace {

// A marker-like page: `curves` polylines of 20 points spread over a 20 m x
// 3 m drawing (800000 x 120000 units).
std::unique_ptr<COnePage> Marker(int curves)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(0, 800000), y(0, 120000), step(-2000, 2000);
    auto page = std::make_unique<COnePage>();
    for (int i = 0; i < curves; ++i) {
        CCurve& c = page->AddCurve();
        CPoint p{x(rng), y(rng)};
        for (int k = 0; k < 20; ++k) {
            c.m_points.push_back(p);
            p = {std::clamp(p.x + step(rng), 0, 800000), std::clamp(p.y + step(rng), 0, 120000)};
        }
    }
    page->CalcExtents();
    return page;
}

void BM_SplitY(benchmark::State& state)
{
    const auto source = Marker(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        COnePage page;
        page.CopyFrom(*source);
        state.ResumeTiming();
        page.SplitY(72000);  // a 1.8 m paper
        benchmark::DoNotOptimize(page.m_curves.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 19);
}
BENCHMARK(BM_SplitY)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_SplitX(benchmark::State& state)
{
    const auto source = Marker(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        COnePage page, target;
        page.CopyFrom(*source);
        state.ResumeTiming();
        page.SplitX(target, 400000);
        benchmark::DoNotOptimize(target.m_curves.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 19);
}
BENCHMARK(BM_SplitX)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_TakeSnapshot(benchmark::State& state)
{
    CBrontelDoc doc;
    for (int i = 0; i < 10; ++i)
        doc.AddPage(Marker(static_cast<int>(state.range(0))));
    for (auto _ : state)
        doc.TakeSnapshot();  // the history stays at 100, so memory is bounded
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(StorePageListBytes(doc.Pages()).size()));
}
BENCHMARK(BM_TakeSnapshot)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Undo(benchmark::State& state)
{
    CBrontelDoc doc;
    for (int i = 0; i < 10; ++i)
        doc.AddPage(Marker(static_cast<int>(state.range(0))));
    doc.TakeSnapshot();
    doc.TakeSnapshot();
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.Undo());
        benchmark::DoNotOptimize(doc.Redo());
    }
}
BENCHMARK(BM_Undo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
