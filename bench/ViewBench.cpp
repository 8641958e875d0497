// The drawing view's frame on synthetic markers (bench/MarkerPage), painted
// with the view's own paint code into a 1920 x 1000 image, offscreen: at
// Fit, at 10x and 100x zoom on the middle of the marker, a pan step, and a
// naive paint of every segment for comparison. The index's build time and
// its memory against the page's own are reported as counters.
#include "MarkerPage.h"

#include "centre/DrawingRules.h"
#include "gui/DrawingPainter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace brontel;

constexpr int kWidth = 1920;
constexpr int kHeight = 1000;
constexpr int kPaperMm = 1800;  // the synthetic roll's width

struct Marker {
    std::unique_ptr<COnePage> page;
    CPageViewIndex index;
};

Marker& MarkerOf(int metres)
{
    static std::map<int, Marker> markers;
    Marker& m = markers[metres];
    if (!m.page) {
        m.page = bench::MakeMarkerPage(metres);
        m.page->CalcExtents();
        m.index.Build(*m.page);
    }
    return m;
}

size_t PageBytes(const COnePage& page)
{
    size_t bytes = page.m_curves.capacity() * sizeof(void*);
    for (const auto& c : page.m_curves)
        bytes += sizeof(CCurve) + c->m_points.capacity() * sizeof(CPoint);
    return bytes;
}

// Fit, then `zoom` times the scale centred on the marker's middle.
CDispSet ViewAt(const COnePage& page, double zoom)
{
    CDispSet d;
    FitView(d, kHeight, kPaperMm);
    if (zoom == 1)
        return d;
    d.m_dScale *= zoom;
    d.m_nOffX = int(page.m_nMaxX / 2 * d.m_dScale + 50 - kWidth / 2);
    d.m_nOffY = int(kHeight - page.m_nMaxY / 2 * d.m_dScale - 30 - kHeight / 2);
    return d;
}

void BM_ViewFrame(benchmark::State& state)
{
    Marker& m = MarkerOf(int(state.range(0)));
    const CDispSet d = ViewAt(*m.page, double(state.range(1)));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    gui::DrawingPainter painter;
    for (auto _ : state) {
        QPainter p(&image);
        painter.Paint(p, image.size(), m.page.get(), m.index, d, kPaperMm);
    }
    state.counters["points_drawn"] = double(painter.LastPointCount());
    state.counters["segments_page"] = double(m.page->PointCount());
}
BENCHMARK(BM_ViewFrame)
    ->ArgNames({"metres", "zoom"})
    ->Args({20, 1})->Args({20, 10})->Args({20, 100})
    ->Args({60, 1})->Args({60, 10})->Args({60, 100})
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One Right-arrow step at 10x: the view moves 80 pixels and paints again.
void BM_ViewPanStep(benchmark::State& state)
{
    Marker& m = MarkerOf(int(state.range(0)));
    CDispSet d = ViewAt(*m.page, 10);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    gui::DrawingPainter painter;
    int step = 0;
    for (auto _ : state) {
        // Back and forth, so the view stays over the marker.
        PanStep(d, (step++ / 50) % 2 ? kCmdPanLeft : kCmdPanRight);
        QPainter p(&image);
        painter.Paint(p, image.size(), m.page.get(), m.index, d, kPaperMm);
    }
}
BENCHMARK(BM_ViewPanStep)->ArgNames({"metres"})->Arg(20)->Arg(60)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// For comparison: every segment of the page drawn on every frame, no index.
void BM_NaiveFrame(benchmark::State& state)
{
    Marker& m = MarkerOf(int(state.range(0)));
    const CDispSet d = ViewAt(*m.page, double(state.range(1)));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::black);
        p.setPen(QPen(Qt::white, 0));
        for (const auto& c : m.page->m_curves) {
            for (size_t i = 1; i < c->m_points.size(); ++i) {
                const CPoint a = d.ToScreen(c->m_points[i - 1]);
                const CPoint b = d.ToScreen(c->m_points[i]);
                p.drawLine(a.x, a.y, b.x, b.y);
            }
        }
    }
}
BENCHMARK(BM_NaiveFrame)
    ->ArgNames({"metres", "zoom"})
    ->Args({20, 1})->Args({20, 10})->Args({60, 1})
    ->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Building the index when a job is shown, and its memory against the page's.
void BM_ViewIndexBuild(benchmark::State& state)
{
    Marker& m = MarkerOf(int(state.range(0)));
    CPageViewIndex index;
    for (auto _ : state)
        index.Build(*m.page);
    state.counters["index_MB"] = double(index.MemoryBytes()) / 1e6;
    state.counters["page_MB"] = double(PageBytes(*m.page)) / 1e6;
    state.counters["chunks"] = double(index.Chunks().size());
}
BENCHMARK(BM_ViewIndexBuild)->ArgNames({"metres"})->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
