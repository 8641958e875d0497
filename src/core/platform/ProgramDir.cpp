/*
 * Picks the program directory from the option, then the environment, then the executable's
 * location, and always returns a path ending in '/'.
 */
#include "platform/ProgramDir.h"

#include <cstdlib>
#include <limits.h>
#include <unistd.h>

namespace brontel {

std::string WithTrailingSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir.push_back('/');
    return dir;
}

std::string ExecutableDir()
{
    char buf[PATH_MAX];
    // readlink writes no terminating NUL, so the length n builds the string; a failure falls back
    // to the current directory.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "./";
    std::string exe(buf, static_cast<size_t>(n));
    const auto slash = exe.find_last_of('/');
    if (slash == std::string::npos)
        return "./";
    return exe.substr(0, slash + 1);
}

std::string ResolveProgramDir(const std::string& homeOption)
{
    if (!homeOption.empty())
        return WithTrailingSlash(homeOption);
    if (const char* env = std::getenv("BRONTEL_HOME"); env != nullptr && *env != '\0')
        return WithTrailingSlash(env);
    return ExecutableDir();
}

} // namespace brontel
