#pragma once
#include "driver/EngineEnv.h"

namespace brontel {

// Reads the head position (17); on success stores it in nPosX, nPosY and
// sets bPosValid. The caller is the position's writer of the moment: the
// link-and-status thread, or the plot thread while a job runs.
void ReadHeadPosition(const EngineEnv& env);

} // namespace brontel
