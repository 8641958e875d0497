// serve killed at any moment while files arrive: every file dropped into a
// watched folder ends in exactly one place (still in the folder, set aside
// in error/, or in the saved job list), and nothing is plotted twice by
// itself after a restart.
#include "E2EFixture.h"

#include "model/TaskFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>

using namespace brontel;
using namespace brontel::test;
namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 20;

// A small, distinct drawing per file; every fifth file is not a drawing.
std::string Drawing(int i)
{
    if (i % 5 == 4)
        return "not a drawing, just a note " + std::to_string(i) + "\n";
    const int x = 400 + 40 * i;
    return "IN;SP1;PU0,0;PD" + std::to_string(x) + ",0," + std::to_string(x) + ",400,0,400,0,0;";
}

size_t PrintedJobs(const fs::path& simOut)
{
    size_t n = 0;
    if (fs::exists(simOut))
        for (const auto& e : fs::directory_iterator(simOut))
            if (e.path().extension() == ".json")
                ++n;
    return n;
}

TEST_F(E2E, ServeKilledAtRandomMomentsLosesNoFileAndPlotsNothingTwice)
{
    const fs::path folder = fs::path(home()) / "PlotDirMm";
    fs::create_directories(folder);
    unsigned seed = 12345;
    auto nextDelay = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return std::chrono::milliseconds((seed >> 8) % 1500);
    };

    std::vector<std::string> names;
    for (int round = 0; round < kRounds; ++round) {
        const std::string name = "file" + std::to_string(round) + ".plt";
        names.push_back(name);
        const fs::path dropped = folder / name;
        std::ofstream(dropped) << Drawing(round);
        // Old enough to be taken at once.
        fs::last_write_time(dropped, fs::file_time_type::clock::now() - std::chrono::minutes(1));

        Process serve(kCli,
                      Cli({"--set", "AutoDelFinish=0", "--set", "AutoStart=1", "serve", "--tcp", tcp, "--max-seconds",
                           "60"}),
                      path("serve.out"), path("serve.err"));
        ASSERT_TRUE(serve.Started());
        std::this_thread::sleep_for(nextDelay());
        serve.Signal(SIGKILL);
        serve.Wait(10s);
    }

    // Every file is in exactly one place.
    const PageListLoad saved = LoadTaskFile(home() + "/" + kAutoTaskFileName);
    std::multiset<std::string> inList;
    if (fs::exists(home() + "/" + kAutoTaskFileName)) {
        ASSERT_TRUE(saved.ok) << saved.error;
        for (const auto& page : saved.pages)
            inList.insert(fs::path(page->m_strFile).filename().string());
    }
    for (const std::string& name : names) {
        const int places = int(fs::exists(folder / name)) + int(fs::exists(folder / "error" / name)) +
                           int(inList.count(name));
        EXPECT_EQ(places, 1) << name << ": folder " << fs::exists(folder / name) << ", error/ "
                             << fs::exists(folder / "error" / name) << ", list " << inList.count(name);
    }

    // A restart never plots again what was waiting when it was killed: at
    // most one plot per drawing.
    sim->Signal(SIGTERM);
    ASSERT_EQ(sim->Wait(10s), 0);
    const size_t drawings = static_cast<size_t>(kRounds - kRounds / 5);
    EXPECT_LE(PrintedJobs(path("sim")), drawings);
}

} // namespace
