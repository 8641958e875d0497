/*
 * Pure functions of a PanelSnapshot that say which plotter command a panel click or press queues
 * and whether each button is enabled. ClickCommand, PressCommand and ButtonEnabled share the two
 * state tests below and keep no state of their own. PanelJog takes PressCommand's result for
 * presses, and the front end asks ButtonEnabled before letting a click through.
 */
#include "centre/PanelRules.h"

#include "link/Protocol.h"

namespace brontel {

namespace {

// Pause and cancel look at the low four bits, as the plotter may set flags
// in the high ones while plotting or paused.
bool LowBitsAre(const PanelSnapshot& s, uint8_t state)
{
    // Masking with 0x0F keeps only the low four bits, so a byte whose low four bits equal the
    // state matches whatever the high four bits hold.
    return (s.stateByte & 0x0F) == state;
}

// Compares the whole byte, so any flag set in the high bits makes this test fail.
bool Is(const PanelSnapshot& s, uint8_t state)
{
    return s.State() == state;
}

} // namespace

std::optional<uint8_t> ClickCommand(PanelButton button, const PanelSnapshot& s, bool fanOn)
{
    switch (button) {
    case PanelButton::Clean:
        if (Is(s, state::Ready))
            return cmd::CleanHeads;
        return std::nullopt;
    case PanelButton::Pause:
        if (LowBitsAre(s, state::Plotting))
            return cmd::PauseJob;
        return std::nullopt;
    case PanelButton::DeleteJob:
        if (LowBitsAre(s, state::Paused))
            return cmd::CancelJob;
        return std::nullopt;
    case PanelButton::Fan:
        if (Is(s, state::Ready))
            return fanOn ? cmd::FanOn : cmd::FanOff;
        return std::nullopt;
    // These three queue in any state here; only ButtonEnabled limits them, to a ready desktop
    // machine.
    case PanelButton::SetStartPoint: return cmd::SetStartPoint;
    case PanelButton::ReturnToStartPoint: return cmd::ReturnToStart;
    case PanelButton::ReturnToOrigin: return cmd::ReturnToOrigin;
    // Jogs act on press and release, through PressCommand and kReleaseCommand, so a click on them
    // adds nothing.
    case PanelButton::Start:
    case PanelButton::JogUp:
    case PanelButton::JogDown:
    case PanelButton::JogLeft:
    case PanelButton::JogRight:
        return std::nullopt;
    }
    // Reached only by an int cast to PanelButton that matches no enumerator, since the enum's
    // underlying type is int.
    return std::nullopt;
}

std::optional<uint8_t> PressCommand(PanelButton button)
{
    switch (button) {
    case PanelButton::JogUp: return cmd::JogUp;
    case PanelButton::JogDown: return cmd::JogDown;
    case PanelButton::JogLeft: return cmd::JogLeft;
    case PanelButton::JogRight: return cmd::JogRight;
    // Every button but the four jogs, so their press queues nothing and PanelJog::Press returns
    // early.
    default: return std::nullopt;
    }
}

bool ButtonEnabled(PanelButton button, const PanelSnapshot& s)
{
    const bool ready = Is(s, state::Ready);
    switch (button) {
    case PanelButton::JogUp:
    case PanelButton::JogDown:
    case PanelButton::JogLeft:
    case PanelButton::JogRight:
        // Jogs are allowed while paused as well, so the head can be moved during a pause.
        return ready || Is(s, state::Paused);
    case PanelButton::Clean:
    case PanelButton::Fan:
        return ready;
    case PanelButton::DeleteJob: return Is(s, state::Paused);
    case PanelButton::Pause: return Is(s, state::Plotting);
    // Start is the only button that also tests the link.
    case PanelButton::Start: return s.online && (ready || Is(s, state::Paused));
    case PanelButton::SetStartPoint:
    case PanelButton::ReturnToStartPoint:
    case PanelButton::ReturnToOrigin:
        return s.desktop && ready;
    }
    // Same fallback as in ClickCommand, for an unnamed value.
    return false;
}

bool ShowsPlotProgress(const PanelSnapshot& s)
{
    // The bandCount test matches Progress in PanelStatus.cpp, so the band is marked exactly when
    // the status line shows a percentage.
    return s.online && (Is(s, state::Plotting) || Is(s, state::Paused)) && s.bandCount != 0;
}

} // namespace brontel
