#pragma once
// Where the program keeps its files: the directory of the executable, unless
// the command line (--home DIR) or the environment (BRONTEL_HOME) names
// another one, for tests and for installs whose directory is not writable.
#include <optional>
#include <string>

namespace brontel {

inline constexpr char kHomeEnvVar[] = "BRONTEL_HOME";

// The program directory with a trailing '/': `home` when given, else
// `envHome` when set and not empty, else the directory of `exePath`. A
// relative directory is made absolute against the current directory, so a
// later change of directory does not move it. Empty when there is nothing
// to go on.
std::string ResolveProgramDir(const std::optional<std::string>& home,
                              const std::optional<std::string>& envHome,
                              const std::string& exePath);

// The running executable (/proc/self/exe); empty when it cannot be read.
std::string ExecutablePath();

// The value of BRONTEL_HOME, nullopt when unset.
std::optional<std::string> HomeFromEnvironment();

std::string WithTrailingSlash(std::string dir);

} // namespace brontel
