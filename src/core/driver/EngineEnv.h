#pragma once
// What every worker thread of the plot engine works with, by reference. The
// objects belong to whoever built the engine and outlive its threads.
#include "driver/EngineState.h"
#include "driver/Sleeper.h"
#include "link/IPlotterLink.h"
#include "platform/IFrame.h"
#include "platform/IUserNotifier.h"

#include <atomic>

namespace brontel {

struct EngineEnv {
    EngineState& state;
    IPlotterLink& link;
    IFrame& frame;
    IUserNotifier& notifier;
    Sleeper& sleeper;
    const std::atomic<bool>& exiting;  // the closing flag, EngineState::bExiting

    // The program is closing, or the engine is being shut down without it.
    bool Closing() const { return exiting.load() || sleeper.Interrupted(); }
};

} // namespace brontel
