#pragma once
// Where the program keeps its files: the directory of the executable when it
// may write there, else a per-user data directory (an installed copy in
// /usr/bin), unless the command line (--home DIR) or the environment
// (BRONTEL_HOME) names another one.
#include <functional>
#include <optional>
#include <string>

namespace brontel {

inline constexpr char kHomeEnvVar[] = "BRONTEL_HOME";

// Whether the program may create and replace files in `dir`.
using WritableFn = std::function<bool(const std::string& dir)>;
bool IsWritableDir(const std::string& dir);

// The per-user data directory, "$XDG_DATA_HOME/brontel/", else
// "$HOME/.local/share/brontel/"; empty when neither is set.
std::string UserDataDir();

// The program directory with a trailing '/': `home` when given, else
// `envHome` when set and not empty, else the directory of `exePath` when it
// is writable, else `userDataDir`. A relative directory is made absolute
// against the current directory, so a later change of directory does not
// move it. Empty when there is nothing to go on.
std::string ResolveProgramDir(const std::optional<std::string>& home,
                              const std::optional<std::string>& envHome,
                              const std::string& exePath,
                              const WritableFn& writable = IsWritableDir,
                              const std::string& userDataDir = UserDataDir());

// The running executable (/proc/self/exe); empty when it cannot be read.
std::string ExecutablePath();

// The value of BRONTEL_HOME, nullopt when unset.
std::optional<std::string> HomeFromEnvironment();

std::string WithTrailingSlash(std::string dir);

} // namespace brontel
