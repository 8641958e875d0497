#include "settings/ProgramPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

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

std::string ResolveProgramDir(const std::optional<std::string>& home,
                              const std::optional<std::string>& envHome,
                              const std::string& exePath)
{
    if (home && !home->empty())
        return WithTrailingSlash(Absolute(*home));
    if (envHome && !envHome->empty())
        return WithTrailingSlash(Absolute(*envHome));
    const size_t slash = exePath.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return WithTrailingSlash(Absolute(exePath.substr(0, slash + 1)));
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
