#include "driver/QueuedCommand.h"

#include "driver/EngineTexts.h"
#include "link/PlotterCommands.h"

namespace brontel {

void SendQueuedCommand(const EngineEnv& env, uint8_t code, StartPointReport report)
{
    const int language = env.state.language.load();
    if (code == cmd::WriteParams) {
        if (WriteParameters(env.link, env.state.machine.Get()) != 0)
            env.notifier.Error(kEngineMessageTitle, SaveParamsFailedText(language));
        return;
    }
    if (!IsPanelCommand(code))
        return;
    const bool ok = SendPanelCommand(env.link, code) == 0;
    if (code == cmd::SetStartPoint && report == StartPointReport::Confirm) {
        if (ok)
            env.notifier.Information(kEngineMessageTitle, StartPointText(language, true));
        else
            env.notifier.Error(kEngineMessageTitle, StartPointText(language, false));
    }
}

} // namespace brontel
