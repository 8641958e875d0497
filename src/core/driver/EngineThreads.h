#pragma once
// The bodies of the plot engine's worker threads. PlotEngine starts them;
// each returns when the program is closing (checked at every turn and after
// every pause), the plot thread also when its job has ended.
#include "driver/EngineEnv.h"
#include "raster/CBandRaster.h"

#include <atomic>
#include <string>

namespace brontel {

// Every 500 ms, while no plot thread exists: WM_START_NEXT_JOB.
void RunJobStarter(const EngineEnv& env);

// Keeps the link: reads the parameters every 300 ms while it is down; when
// up and idle sends the queued commands and polls the state and position.
void RunLinkStatus(const EngineEnv& env);

// Restores the autosaved job list once, then scans both plot directories
// every cycle and has finished jobs deleted every fourth cycle while
// autoDelFinish is set.
void RunFolder(const EngineEnv& env, const std::atomic<int>& autoDelFinish, const std::string& autoTaskFile);

// Drives the job whose geometry `raster` holds, from the wait for the
// plotting state to WM_PLOT_DONE. The raster and its working page belong to
// this thread until the frame has handled that message; the thread builds
// the bands on a helper thread of its own (BandPipeline), which has ended
// before the message is sent.
void RunPlotThread(const EngineEnv& env, CBandRaster& raster);

} // namespace brontel
