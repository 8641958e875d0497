#include "cli/CliOptions.h"

#include "platform/ProgramDir.h"

namespace brontel::cli {

bool ParseCommonOptions(std::vector<std::string>& args, CliOptions& options, std::string& error)
{
    std::string home;
    std::vector<std::string> rest;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (optionsEnded) {
            rest.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
        } else if (a == "--home" || a == "--set") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            const std::string& v = args[++i];
            if (a == "--home") {
                home = v;
                continue;
            }
            const auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set expects KEY=VALUE, got '" + v + "'";
                return false;
            }
            options.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a.starts_with("--home=")) {
            home = a.substr(7);
        } else {
            rest.push_back(a);
        }
    }
    options.programDir = ResolveProgramDir(home);
    args = std::move(rest);
    return true;
}

} // namespace brontel::cli
