#pragma once
// The part of the program start that needs no window, shared by the desktop
// program and brontel-cli so that both start the same way.
#include "machine/MachineParams.h"
#include "settings/CSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brontel {

struct StartupOptions {
    std::optional<std::string> home;     // --home DIR; BRONTEL_HOME is read when absent
    std::vector<std::string> overrides;  // --set KEY=VALUE, in command-line order
};

struct StartupResult {
    bool ok = false;
    std::string error;                    // why the program cannot start, when !ok
    std::vector<std::string> warnings;    // problems it can run with; show them to the user
    std::unique_ptr<CSettings> settings;  // set when ok
    MachineParams machine {};             // start-up defaults with the address from the settings
};

// In order: the program directory and the paths that follow from it, the
// settings file, the --set overrides, the plot directories (so that an
// overridden directory is checked and created like one from the file), and
// the machine parameters' start-up defaults, which keep the address read
// from MachineIP. Fails when the program directory is unknown or missing,
// or an override names an unknown key.
StartupResult StartUp(const StartupOptions& options);

} // namespace brontel
