#include "cli/SignalStop.h"

#include <csignal>

namespace brontel::cli {

namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int)
{
    g_stop = 1;
}

} // namespace

void CatchStopSignals()
{
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // A plotter that hangs up is a failed transfer, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
}

bool StopRequested()
{
    return g_stop != 0;
}

} // namespace brontel::cli
