#include "centre/ParamsDialogOk.h"

#include "settings/SettingsFile.h"

namespace brontel {

ParamsOkResult CommitParamsForm(const MachineParamsForm& form, PlotCentre& centre, CSettings& settings)
{
    ParamsOkResult result;
    result.refused = form.Check(settings.m_nLanguage);
    if (result.refused)
        return result;
    MachineParams mp = centre.Machine();
    form.Store(mp, settings);
    result.save = centre.SaveMachineParams(mp);
    if (*result.save == MachineParamsSave::Offline)
        result.message = centre.OfflineParamsText();
    else if (*result.save == MachineParamsSave::QueueFull)
        result.message = ParamsQueueFullText(settings.m_nLanguage);
    // AutoDelFinish and the rest reach the worker threads only through here.
    centre.ApplySettings();
    result.settingsFile = SaveSettings(settings, mp);
    return result;
}

} // namespace brontel
