// What the job list and its undo history take while the watched folders
// feed it all day: N copies of the real 18 m garment marker are dropped into
// a plot folder and taken the way `serve` takes them (two undo snapshots
// each). Reports the process's resident memory grown against the pages' own
// size (their points and curves), and the history's bytes.
#include "autoplot/PlotDirScanner.h"
#include "model/CBrontelDoc.h"
#include "settings/CSettings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace brontel;

const std::string kMarker = BRONTEL_SAMPLES "/hpgl/fabric_nesting_B.plt";

size_t ResidentBytes()
{
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

size_t PagesOwnBytes(const CBrontelDoc& doc)
{
    size_t bytes = 0;
    for (const auto& page : doc.Pages()) {
        bytes += sizeof(COnePage) + page->m_strFile.capacity() +
                 page->m_curves.capacity() * sizeof(decltype(page->m_curves)::value_type);
        for (const auto& curve : page->m_curves)
            bytes += sizeof(CCurve) + curve->m_points.capacity() * sizeof(CPoint);
    }
    return bytes;
}

struct Quiet : brontel::IUserNotifier {
    void Information(const std::string&, const std::string&) override {}
    void Warning(const std::string&, const std::string&) override {}
    void Error(const std::string&, const std::string&) override {}
    bool AskOkCancel(const std::string&, const std::string&) override { return true; }
};

struct NoView : brontel::IJobListView {
    void RefreshList() override {}
    void ShowPage(int) override {}
};

void BM_ServeTakesMarkers(benchmark::State& state)
{
    if (!fs::exists(kMarker)) {
        state.SkipWithError("the sample corpus is not there");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const fs::path home = fs::temp_directory_path() / ("serve_memory_" + std::to_string(::getpid()));
        fs::remove_all(home);
        brontel::CSettings settings;
        settings.SetAppDir(home.string());
        settings.m_strDataDirMm = (home / "mm/").string();
        settings.m_strBakDirMm = (home / "mm/bak/").string();
        settings.m_strDataDirMil = (home / "mil/").string();
        settings.m_strBakDirMil = (home / "mil/bak/").string();
        fs::create_directories(settings.m_strBakDirMm);
        fs::create_directories(settings.m_strBakDirMil);

        brontel::CBrontelDoc doc;
        NoView view;
        Quiet quiet;
        // The files are old enough to be taken at once.
        brontel::PlotDirScanner scanner(doc, settings, view, quiet,
                                        [] { return std::chrono::system_clock::now() + std::chrono::hours(1); });
        const size_t before = ResidentBytes();
        for (int i = 0; i < count; ++i) {
            fs::copy_file(kMarker, settings.m_strDataDirMm + "m" + std::to_string(i) + ".plt");
            scanner.ScanPlotDir(0);
        }
        const size_t grown = ResidentBytes() - before;
        const size_t own = PagesOwnBytes(doc);
        state.counters["jobs"] = double(doc.Count());
        state.counters["pages_MB"] = double(own) / 1e6;
        state.counters["rss_grown_MB"] = double(grown) / 1e6;
        state.counters["history_MB"] = double(doc.History().HeldBytes()) / 1e6;
        state.counters["rss_per_page_size"] = own ? double(grown) / double(own) : 0.0;
        fs::remove_all(home);
    }
}
BENCHMARK(BM_ServeTakesMarkers)->Arg(20)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
