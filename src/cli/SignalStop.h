#pragma once
// SIGINT and SIGTERM ask the running command to close; the main thread
// checks between two pumps of its frame. The handler only counts, so a
// command can treat the first signal as "finish cleanly" and a second as
// "quit now".
namespace brontel::cli {

void CatchStopSignals();
bool StopRequested();
// SIGINT and SIGTERM received so far.
int StopSignals();
// From here on the next SIGINT or SIGTERM ends the process at once (the
// default action), for a close that might itself hang.
void StopSignalsKill();

} // namespace brontel::cli
