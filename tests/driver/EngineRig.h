#pragma once
// The plot centre as the program builds it, with the test's thread as the
// user-interface thread: it pumps the frame (so every handler and every look
// at the job list happen on it) while waiting for something to happen. The
// plotter is in memory on USB, or on TCP at 127.0.0.1:port.
#include "FakeUsbPlotter.h"
#include "LockedNotifier.h"

#include "centre/PlotCentre.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brontel::test {

struct RigOptions {
    uint16_t port = 0;   // TCP to 127.0.0.1:port; 0 for USB
    double scale = 0.05;  // of every pause of the engine
    int language = 1;
    bool folderThread = false;
    bool startWorkers = true;  // else the test calls centre.Start
};

// Remembers the states of the jobs at every refresh of the list.
struct StateLog : IJobListView {
    CBrontelDoc* doc = nullptr;
    std::vector<std::vector<int>> states;
    void RefreshList() override
    {
        std::vector<int> s;
        for (const auto& page : doc->Pages())
            s.push_back(page->m_nState);
        states.push_back(std::move(s));
    }
    void ShowPage(int) override {}
    // The states job `index` went through, repeats left out.
    std::vector<int> History(size_t index) const;
};

// A page with a frame and a diagonal, xMm along the paper and yMm across.
std::unique_ptr<COnePage> TestPage(const std::string& name, int xMm, int yMm, int state = JOB_AUTO, int copies = 1);

// A fresh directory for the running test.
std::filesystem::path FreshTestDir(const std::string& prefix);

class EngineRig {
public:
    explicit EngineRig(RigOptions options, PlotCentreConfig config = {});
    ~EngineRig();

    // Pumps the frame on this thread until `done` holds; false after `timeout`.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    void Pump(std::chrono::milliseconds duration);
    // The close procedure without the autosave.
    void Close();

    int State(int index) { return doc.PageAt(index)->m_nState; }
    bool AllIn(int state);

    std::filesystem::path dir;
    CSettings settings;
    LockedNotifier notifier;
    std::shared_ptr<FakeUsbPlotter> usb;
    StateLog view;
    PlotCentre centre;
    CBrontelDoc& doc;
    const EngineState& state;
};

} // namespace brontel::test
