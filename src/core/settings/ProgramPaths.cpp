#include "settings/ProgramPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace brontel {

namespace {

std::string Absolute(const std::string& dir)
{
    std::error_code ec;
    const std::filesystem::path abs = std::filesystem::absolute(dir, ec);
    return ec ? dir : abs.string();
}

} // namespace

std::string WithTrailingSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

bool IsWritableDir(const std::string& dir)
{
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string UserDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return WithTrailingSlash(std::string(xdg) + "/brontel");
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return WithTrailingSlash(std::string(home) + "/.local/share/brontel");
    return {};
}

std::string ResolveProgramDir(const std::optional<std::string>& home,
                              const std::optional<std::string>& envHome,
                              const std::string& exePath,
                              const WritableFn& writable,
                              const std::string& userDataDir)
{
    if (home && !home->empty())
        return WithTrailingSlash(Absolute(*home));
    if (envHome && !envHome->empty())
        return WithTrailingSlash(Absolute(*envHome));
    const size_t slash = exePath.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    const std::string exeDir = WithTrailingSlash(Absolute(exePath.substr(0, slash + 1)));
    if (writable(exeDir) || userDataDir.empty())
        return exeDir;
    // Made on first use, like the rest of the program directory's content.
    std::error_code ec;
    std::filesystem::create_directories(userDataDir, ec);
    return userDataDir;
}

std::string ExecutablePath()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

std::optional<std::string> HomeFromEnvironment()
{
    const char* value = std::getenv(kHomeEnvVar);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

} // namespace brontel
