#pragma once
// The control panel's rules, apart from any widget: which button queues
// which plotter command in which state, what a jog press and release queue,
// and when each button is enabled. Front ends only forward presses and
// clicks and show what these say.
#include "centre/PanelStatus.h"

#include <cstdint>
#include <optional>

namespace brontel {

// The panel's buttons by their control ids.
enum class PanelButton : int {
    Clean = 300,
    Start = 301,
    Pause = 302,
    DeleteJob = 303,
    JogUp = 304,
    JogDown = 305,
    JogLeft = 306,
    JogRight = 307,
    SetStartPoint = 308,
    ReturnToStartPoint = 332,
    ReturnToOrigin = 333,
    Fan = 204,
};

// The command a click queues in the state shown, if any. Start is not here:
// it works on the job list (PlotCentre::PressStart). `fanOn` is the fan
// button's check state after the click.
std::optional<uint8_t> ClickCommand(PanelButton button, const PanelSnapshot& snapshot, bool fanOn = false);

// A press queues the jog for the four jog buttons; a release of any button
// queues the stop, ahead of the click's own command.
std::optional<uint8_t> PressCommand(PanelButton button);
constexpr uint8_t kReleaseCommand = 1;  // the jog stop

// Whether the button takes input in the state shown.
bool ButtonEnabled(PanelButton button, const PanelSnapshot& snapshot);
// The start-point buttons are shown only on a desktop machine.
inline bool StartPointButtonsShown(const PanelSnapshot& snapshot) { return snapshot.desktop; }
// The drawing view marks the band being plotted whenever the status line
// shows a percentage: plotting or paused, with a job of some bands.
bool ShowsPlotProgress(const PanelSnapshot& snapshot);

} // namespace brontel
