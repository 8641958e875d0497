#pragma once
// Sending one command taken from the panel command queue, as the
// link-and-status thread does when idle and the plot thread between bands.
#include "driver/EngineEnv.h"

#include <cstdint>

namespace brontel {

enum class StartPointReport { Confirm, Silent };

// Codes 1-14 go out as panel commands, 35 writes the shared parameter
// record (a failure is reported); any other code is dropped. Code 8's result
// is reported only with StartPointReport::Confirm.
void SendQueuedCommand(const EngineEnv& env, uint8_t code, StartPointReport report);

} // namespace brontel
