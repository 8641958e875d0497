/*
 * Chooses the folder and file name for a saved capture of the parameter dialog, and builds the
 * confirmation text. CaptureDirectory reads the XDG user-dirs file and falls back to ~/Desktop,
 * then to home when that is not a directory. CaptureFileName formats the local time in the
 * operator's language.
 */
#include "centre/ParamsCapture.h"

#include "settings/Language.h"
#include "settings/ProgramPaths.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace brontel {

namespace {

// XDG_DESKTOP_DIR="$HOME/Schreibtisch": the value between the quotes, with
// a leading $HOME replaced. Nothing when the line is missing.
std::optional<std::string> DesktopFromUserDirs(const std::string& file, const std::string& home)
{
    // A missing or unreadable file yields no lines, so the result is nothing and the caller falls
    // back.
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_DESKTOP_DIR=";
    while (std::getline(in, line)) {
        // rfind(key, 0) is a prefix test, so indented or commented lines are skipped. Only the
        // first matching line is used.
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        if (value.empty() || value.front() != '/')
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

} // namespace

std::string CaptureDirectory(const std::string& home, const std::string& configHome)
{
    const std::string config = configHome.empty() ? home + "/.config" : configHome;
    const std::string desktop = DesktopFromUserDirs(config + "/user-dirs.dirs", home).value_or(home + "/Desktop");
    std::error_code ec;
    // The error_code overload does not throw, and a failed check counts as "not a directory", so
    // home is used.
    return WithTrailingSlash(std::filesystem::is_directory(desktop, ec) ? desktop : home);
}

std::string CaptureFileName(const std::tm& t, int language)
{
    char name[96];
    // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1.
    std::snprintf(name, sizeof name,
                  LangText<const char*>(language, "参数%d年%02d月%02d日%02d时%02d分%02d秒.jpg",
                                        "Para%04d-%02d-%02d %02dh%02dm%02ds.jpg"),
                  t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return name;
}

std::string CaptureSavedText(const std::string& path, int language)
{
    return LangText<std::string>(language, "截图成功保存到", "Capture save to ") + path;
}

} // namespace brontel
