#include "cli/CliOptions.h"

#include "settings/ProgramPaths.h"

#include <filesystem>
#include <system_error>

namespace brontel::cli {

bool ParseCommonOptions(std::vector<std::string>& args, CliOptions& options, std::string& error)
{
    std::vector<std::string> rest;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (optionsEnded) {
            rest.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--home" || a == "--set") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            const std::string& v = args[++i];
            if (a == "--home") {
                options.startup.home = v;
            } else if (v.find('=') == std::string::npos || v.front() == '=') {
                error = "--set expects KEY=VALUE, got '" + v + "'";
                return false;
            } else {
                options.startup.overrides.push_back(v);
            }
        } else if (a.starts_with("--home=")) {
            options.startup.home = a.substr(7);
        } else {
            rest.push_back(a);
        }
    }
    args = std::move(rest);

    options.programDir = ResolveProgramDir(options.startup.home, HomeFromEnvironment(), ExecutablePath());
    std::error_code ec;
    if (options.programDir.empty() || !std::filesystem::is_directory(options.programDir, ec)) {
        error = options.programDir.empty() ? "cannot determine the program directory"
                                           : "the program directory " + options.programDir + " does not exist";
        return false;
    }
    return true;
}

} // namespace brontel::cli
