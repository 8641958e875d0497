#include "driver/HeadPosition.h"

#include "link/PlotterCommands.h"

namespace brontel {

void ReadHeadPosition(const EngineEnv& env)
{
    PlotterPosition pos;
    if (ReadPosition(env.link, pos) != 0)
        return;
    env.state.nPosX = pos.feed;
    env.state.nPosY = pos.carriage;
    env.state.bPosValid = true;
}

} // namespace brontel
