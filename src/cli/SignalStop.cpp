#include "cli/SignalStop.h"

#include <csignal>

namespace brontel::cli {

namespace {

volatile std::sig_atomic_t g_stops = 0;

extern "C" void OnStopSignal(int)
{
    // Both signals are blocked while this runs (sa_mask), so the
    // read-modify-write cannot interleave with itself.
    if (g_stops < 1000)
        g_stops = g_stops + 1;
}

} // namespace

void CatchStopSignals()
{
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaddset(&sa.sa_mask, SIGINT);
    sigaddset(&sa.sa_mask, SIGTERM);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // A plotter that hangs up is a failed transfer, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
}

bool StopRequested()
{
    return g_stops != 0;
}

int StopSignals()
{
    return g_stops;
}

void StopSignalsKill()
{
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

} // namespace brontel::cli
