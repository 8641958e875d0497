#pragma once
// What the machine parameters dialog's OK does, in its one order: refuse
// anything out of range (nothing is stored then), store the settings and the
// record, queue the write to the plotter when online, write the settings
// file. The dialog shows `message` when there is one and closes unless
// refused.
#include "centre/MachineParamsForm.h"
#include "centre/PlotCentre.h"
#include "settings/SettingsStatus.h"

#include <optional>
#include <string>

namespace brontel {

struct ParamsOkResult {
    std::optional<MachineParamsForm::Refusal> refused;  // the dialog stays open
    std::optional<MachineParamsSave> save;
    std::string message;       // offline, or no room to send: shown, the dialog closes all the same
    SettingsStatus settingsFile;
};

ParamsOkResult CommitParamsForm(const MachineParamsForm& form, PlotCentre& centre, CSettings& settings);

} // namespace brontel
