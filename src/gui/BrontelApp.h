#pragma once
// The desktop program's start-up and end: the settings, the single-instance
// rule, the language, the main window, and the settings written back at exit.
#include <QStringList>

namespace brontel::gui {

// Command line: [--home DIR] [--set KEY=VALUE]... [--tcp ADDR[:PORT]] [TASKFILE]
// Returns the program's exit status.
int RunBrontel(int argc, char** argv);

} // namespace brontel::gui
