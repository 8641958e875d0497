#include "driver/EngineThreads.h"

#include "platform/FileUtil.h"

namespace brontel {

void RunFolder(const EngineEnv& env, const std::atomic<int>& autoDelFinish, const std::string& autoTaskFile)
{
    using namespace std::chrono_literals;
    if (env.Closing())
        return;
    if (FileExists(autoTaskFile))
        env.frame.Send(WM_LOAD_AUTOSAVE, 0);
    int cycles = 0;
    while (!env.Closing()) {
        env.frame.Send(WM_SCAN_PLOT_DIR, 0);
        if (!env.sleeper.Sleep(400ms))
            return;
        env.frame.Send(WM_SCAN_PLOT_DIR, 1);
        if (!env.sleeper.Sleep(400ms))
            return;
        if (autoDelFinish.load() != 0 && !env.Closing() && ++cycles == 4) {
            cycles = 0;
            env.frame.Send(WM_DELETE_DONE_JOBS, 0);
        }
        if (!env.sleeper.Sleep(800ms))
            return;
    }
}

} // namespace brontel
