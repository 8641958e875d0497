#pragma once
// SIGINT and SIGTERM ask the running command to close; the main thread
// checks between two pumps of its frame.
namespace brontel::cli {

void CatchStopSignals();
bool StopRequested();

} // namespace brontel::cli
