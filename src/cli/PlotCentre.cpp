#include "cli/PlotCentre.h"

#include "link/LibUsbBackend.h"

#include <cstdio>

namespace brontel::cli {

PlotCentre::PlotCentre(CSettings& settings, const MachineParams& machine, EthOptions eth)
    : m_settings(settings),
      m_link(m_state, m_notifier, std::make_unique<LibUsbBackend>(), eth),
      m_frame([this](FrameMessage message, uintptr_t wParam) { return m_controller.Handle(message, wParam); }),
      m_controller(m_doc, m_engine, m_view, m_settings.m_bExiting, m_settings.m_strAutoTaskFile),
      m_engine(m_state, m_link.Link(), m_frame, m_notifier, m_sleeper, m_settings)
{
    m_state.machine.Set(machine);
    m_state.connectViaEth = m_settings.m_bConnectViaEth != 0;
    m_state.language = m_settings.m_nLanguage;
    m_settings.m_bExiting = false;
}

PlotCentre::~PlotCentre()
{
    Close(false);
}

void PlotCentre::Start(bool watchFolders)
{
    if (watchFolders) {
        m_scanner = std::make_unique<PlotDirScanner>(m_doc, m_settings, m_view);
        m_controller.SetScanner([this](int which) { return m_scanner->ScanPlotDir(which); });
    }
    m_engine.StartWorkers(watchFolders);
}

void PlotCentre::Pump(std::chrono::milliseconds wait)
{
    m_frame.Pump(wait);
}

bool PlotCentre::Close(bool autosave)
{
    if (m_closed)
        return true;
    m_closed = true;
    // Printed for the record; the headless program closes only when told
    // to, so the answer is always OK.
    if (m_engine.PlotRunning())
        m_notifier.AskOkCancel("提示", "机器正在运行,强行关闭可能造成任务失败!\n是否强行关闭程序?");
    m_settings.m_bExiting = true;
    bool saved = true;
    if (autosave) {
        std::string error;
        saved = m_controller.SaveOnClose(&error);
        if (!saved)
            std::fprintf(stderr, "brontel-cli: cannot save the job list to %s: %s\n",
                         m_settings.m_strAutoTaskFile.c_str(), error.c_str());
    }
    // No handler runs after this, so the saved list is the last word; the
    // threads then end at their next step.
    m_frame.Shutdown();
    m_engine.Shutdown();
    return saved;
}

} // namespace brontel::cli
