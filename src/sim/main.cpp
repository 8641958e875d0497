// plotter-sim: a plotter on TCP for tests, demos and the end-to-end runs.
#include "JobRecorder.h"
#include "ParamStore.h"
#include "PlotterModel.h"
#include "SimOptions.h"
#include "SimServer.h"

#include "SimFiles.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

using namespace brontel;
using namespace brontel::sim;

namespace {

SimServer* g_server = nullptr;

extern "C" void OnSignal(int)
{
    if (g_server)
        g_server->Stop();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        // BRONTEL_VERSION is the project's version (cmake/Install.cmake).
        std::cout << "plotter-sim " << BRONTEL_VERSION << "\n";
        return 0;
    }
    std::string error;
    bool help = false;
    const auto options = ParseSimOptions(argc, argv, error, help);
    if (help) {
        std::cout << SimUsage();
        return 0;
    }
    if (!options) {
        std::cerr << "plotter-sim: " << error << "\n" << SimUsage();
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(options->outDir, ec);
    if (ec) {
        std::cerr << "plotter-sim: cannot create " << options->outDir << ": " << ec.message() << "\n";
        return 1;
    }

    const uint32_t address = *ParseLoopbackAddress(options->listen);
    std::ostream* log = options->verbose ? &std::cerr : nullptr;
    ParamStore params(options->outDir);
    JobRecorder recorder(options->outDir, log);
    PlotterModel model(params.Load(address), address, options->timing, options->bandFaults, recorder,
                       [&params](const wire::ParamRecord& record) { return params.Save(record); });
    SimServer server(model, options->linkFaults, log);
    if (!server.Listen(options->listen, options->port, error)) {
        std::cerr << "plotter-sim: " << error << "\n";
        return 1;
    }

    g_server = &server;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    if (!options->portFile.empty()) {
        const std::string text = std::to_string(server.Port()) + "\n";
        if (!WriteFileAtomic(options->portFile, text.data(), text.size())) {
            std::cerr << "plotter-sim: cannot write " << options->portFile << "\n";
            return 1;
        }
    }
    std::cout << "listening on " << options->listen << ":" << server.Port() << std::endl;

    const auto start = PlotterModel::Clock::now();
    model.PowerOn(start);
    std::optional<PlotterModel::Time> deadline;
    if (options->maxSeconds > 0)
        deadline = start + std::chrono::seconds(options->maxSeconds);
    server.Run(deadline);
    g_server = nullptr;
    if (options->verbose)
        std::cerr << "plotter-sim: stopped\n";
    return 0;
}
