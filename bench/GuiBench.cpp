// The desktop program's start and the garment marker added to its job list.
#include "FakeUsbPlotter.h"

#include "gui/MainWindow.h"
#include "settings/Startup.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

const QString kMarker = QStringLiteral(BRONTEL_SAMPLES "/hpgl/fabric_nesting_B.plt");  // 18 m

struct Home {
    QTemporaryDir dir;
    brontel::StartupResult start;
    Home()
    {
        brontel::StartupOptions options;
        options.home = dir.path().toStdString();
        options.overrides = {"Language=1", "UnitNoHintNextTime=1", "AutoStart=0", "MachineIP=127.0.0.1"};
        start = brontel::StartUp(options);
    }
    brontel::PlotCentreConfig Offline() const
    {
        brontel::PlotCentreConfig config;
        config.machine = start.machine;
        config.usb = std::make_unique<brontel::test::FakeUsbBackendFor>(nullptr);
        return config;
    }
};

// From the settings read to a window on the screen with its worker threads running.
void BM_StartToShownWindow(benchmark::State& state)
{
    for (auto _ : state) {
        Home home;
        brontel::gui::MainWindow window(*home.start.settings, home.Offline());
        window.show();
        window.StartCentre();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("the window was not shown");
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond);

// The 18 m marker read, prepared, added and the list refilled.
void BM_AddMarkerToList(benchmark::State& state)
{
    if (!QFile::exists(kMarker)) {
        state.SkipWithError("the sample corpus is not there");
        return;
    }
    Home home;
    brontel::gui::MainWindow window(*home.start.settings, home.Offline());
    window.show();
    for (auto _ : state) {
        window.AddFile(kMarker);
        QApplication::processEvents();
    }
    state.counters["jobs"] = double(window.Centre().Doc().Count());
}
BENCHMARK(BM_AddMarkerToList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
