#pragma once
#include <string>

namespace brontel {

// Outcome of a settings operation; `error` says what went wrong when !ok.
struct SettingsStatus {
    bool ok = true;
    std::string error;

    static SettingsStatus Failure(std::string message) { return {false, std::move(message)}; }
};

} // namespace brontel
