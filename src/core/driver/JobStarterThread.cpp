#include "driver/EngineThreads.h"

namespace brontel {

void RunJobStarter(const EngineEnv& env)
{
    using namespace std::chrono_literals;
    while (env.sleeper.Sleep(500ms) && !env.Closing()) {
        if (!env.state.pPlotThread.load())
            env.frame.Send(WM_START_NEXT_JOB, 0);
    }
}

} // namespace brontel
