#include "settings/DataDirs.h"

#include "settings/ProgramPaths.h"

#include <filesystem>
#include <system_error>

namespace brontel {

namespace {

namespace fs = std::filesystem;

bool IsDirectory(const std::string& dir)
{
    std::error_code ec;
    return fs::is_directory(dir, ec);
}

// The same directory by name or by identity ("/app/./" and a link to it count).
bool SameDirectory(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

// One level only: each directory created here sits in one that exists (the
// program directory or a data directory that passed the checks).
void EnsureDirectory(const std::string& dir, std::string& failures)
{
    if (IsDirectory(dir))
        return;
    std::error_code ec;
    fs::create_directory(dir, ec);
    if (!IsDirectory(dir)) {
        if (!failures.empty())
            failures += "; ";
        failures += "cannot create " + dir + (ec ? ": " + ec.message() : std::string());
    }
}

// A path without its trailing '/' would make "bak" a sibling instead of a
// child, so the separator is added before the path is judged.
void SetUpDataDir(std::string& dir, const std::string& appDir, const char* defaultName, std::string& failures)
{
    dir = WithTrailingSlash(std::move(dir));
    if (dir.size() >= 3 && IsDirectory(dir) && !SameDirectory(dir, appDir))
        return;
    dir = appDir + defaultName + "/";
    EnsureDirectory(dir, failures);
}

} // namespace

SettingsStatus SetUpDataDirs(CSettings& settings)
{
    std::string failures;
    SetUpDataDir(settings.m_strDataDirMm, settings.m_strAppDir, kDefaultDataDirMm, failures);
    SetUpDataDir(settings.m_strDataDirMil, settings.m_strAppDir, kDefaultDataDirMil, failures);
    settings.m_strBakDirMm = settings.m_strDataDirMm + kBakDirName + "/";
    settings.m_strBakDirMil = settings.m_strDataDirMil + kBakDirName + "/";
    EnsureDirectory(settings.m_strBakDirMm, failures);
    EnsureDirectory(settings.m_strBakDirMil, failures);
    if (!failures.empty())
        return SettingsStatus::Failure(failures);
    return {};
}

} // namespace brontel
