#include "cli/CliOptions.h"

#include <cstdio>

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

    StartupResult started = StartUp(options.startup);
    if (!started.ok) {
        error = started.error;
        return false;
    }
    for (const std::string& w : started.warnings)
        std::fprintf(stderr, "brontel-cli: warning: %s\n", w.c_str());
    options.settings = std::move(started.settings);
    options.machine = started.machine;
    options.programDir = options.settings->m_strAppDir;
    return true;
}

} // namespace brontel::cli
