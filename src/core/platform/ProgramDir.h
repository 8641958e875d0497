#pragma once
// The program directory holds the stroke fonts, the settings file and the
// test plots. Directory paths keep a trailing '/'.
#include <string>

namespace brontel {

// Directory of the running executable; "./" when it cannot be determined.
std::string ExecutableDir();

// The program directory for this run: `homeOption` (the --home value) when
// not empty, else the environment variable BRONTEL_HOME when set and not
// empty, else ExecutableDir().
std::string ResolveProgramDir(const std::string& homeOption);

// `dir` with a trailing '/' (an empty dir stays empty, meaning the current directory).
std::string WithTrailingSlash(std::string dir);

} // namespace brontel
