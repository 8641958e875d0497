#pragma once
// The plot centre without a window: the settings, the job list, the engine
// with its link, and the frame whose handlers run on the main thread while
// it pumps. Used by `plot` and `serve`.
#include "cli/StderrNotifier.h"

#include "autoplot/PlotDirScanner.h"
#include "driver/EngineLink.h"
#include "driver/JobController.h"
#include "driver/PlotEngine.h"
#include "platform/FrameLoop.h"
#include "settings/CSettings.h"

#include <chrono>
#include <memory>

namespace brontel::cli {

class PlotCentre {
public:
    // `settings` is the run's settings record and outlives the centre;
    // `machine` the start-up record (its address from MachineIP), used until
    // the plotter sends its own.
    PlotCentre(CSettings& settings, const MachineParams& machine, EthOptions eth);
    ~PlotCentre();

    // The engine's worker threads. With `watchFolders` also the folder
    // thread, and its scans consume the files in both plot folders.
    void Start(bool watchFolders);
    // Runs the handlers of the messages the threads send, for at most `wait`.
    void Pump(std::chrono::milliseconds wait);

    // The close procedure: asks while a plot runs (answered OK), sets
    // the closing flag, saves a non-empty job list to the automatic task
    // file when `autosave` is set, then shuts the frame down and joins every
    // thread. False when the list could not be saved (the reason is printed).
    bool Close(bool autosave);

    CBrontelDoc& Doc() { return m_doc; }
    const EngineState& State() const { return m_state; }
    bool PlotRunning() const { return m_engine.PlotRunning(); }

private:
    struct NoView : IJobListView {
        void RefreshList() override {}
        void ShowPage(int) override {}
    };

    CSettings& m_settings;
    StderrNotifier m_notifier;
    EngineState m_state;
    Sleeper m_sleeper;
    EngineLink m_link;
    CBrontelDoc m_doc;
    NoView m_view;
    FrameLoop m_frame;
    JobController m_controller;
    PlotEngine m_engine;
    std::unique_ptr<PlotDirScanner> m_scanner;
    bool m_closed = false;
};

} // namespace brontel::cli
