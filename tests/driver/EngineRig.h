#pragma once
// The plot engine wired as the program wires it, with the test's thread as
// the user-interface thread: it pumps the frame (so every handler and every
// look at the job list happen on it) while waiting for something to happen.
#include "FakeUsbPlotter.h"
#include "LockedNotifier.h"

#include "driver/EngineLink.h"
#include "driver/JobController.h"
#include "driver/PlotEngine.h"
#include "platform/FrameLoop.h"
#include "settings/CSettings.h"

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
    bool startWorkers = true;  // else the test calls engine.StartWorkers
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

class EngineRig {
public:
    explicit EngineRig(RigOptions options);
    ~EngineRig();

    // Pumps the frame on this thread until `done` holds; false after `timeout`.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    void Pump(std::chrono::milliseconds duration);
    // The close procedure's end: closing flag, frame shut down, every thread joined.
    void Close();

    int State(int index) { return doc.PageAt(index)->m_nState; }
    bool AllIn(int state);

    std::filesystem::path dir;
    CSettings settings;
    EngineState state;
    LockedNotifier notifier;
    std::shared_ptr<FakeUsbPlotter> usb;
    Sleeper sleeper;
    EngineLink link;
    CBrontelDoc doc;
    StateLog view;
    FrameLoop frame;
    JobController controller;
    PlotEngine engine;

private:
    bool m_closed = false;
};

} // namespace brontel::test
