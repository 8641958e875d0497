#pragma once
// What the control panel shows, as one value the front ends read: the link,
// the plotter's state, the progress of the job being plotted and the head
// position. The status text is built from it in the operator's language.
#include "link/Protocol.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brontel {

struct PanelSnapshot {
    bool online = false;
    uint8_t stateByte = 255;      // as the plotter reported it; any value may come
    bool plotRunning = false;     // a plot thread exists
    int32_t bandsDone = 0;
    int32_t bandCount = 0;
    bool desktop = false;         // the record's byDesktop: start-point buttons shown
    // Head position in millimetres, when a new reading has come since the
    // last snapshot (the panel keeps showing the old one otherwise).
    std::optional<double> xMm;
    std::optional<double> yMm;
    int currentJob = -1;          // index of the job being plotted, -1 none

    // One of the protocol's state:: codes, or any other byte a plotter sent.
    uint8_t State() const { return stateByte; }
};

// The status line: "Offline..." while the link is down, else the state's
// text, with the progress for plotting and paused. Empty while plotting or
// paused a job without bands. `language` 0 Chinese, 1 English, 2 Turkish,
// 3 Korean (Turkish shows the English texts apart from the offline line).
std::string StatusText(const PanelSnapshot& snapshot, int language);

// "X:%.0f mm" and "Y:%.0f mm".
std::string PositionTextX(double mm);
std::string PositionTextY(double mm);

} // namespace brontel
