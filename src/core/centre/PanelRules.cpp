#include "centre/PanelRules.h"

#include "link/Protocol.h"

namespace brontel {

namespace {

// Pause and cancel look at the low four bits, as the plotter may set flags
// in the high ones while plotting or paused.
bool LowBitsAre(const PanelSnapshot& s, PlotterState state)
{
    return (s.stateByte & 0x0F) == static_cast<uint8_t>(state);
}

bool Is(const PanelSnapshot& s, PlotterState state)
{
    return s.State() == state;
}

} // namespace

std::optional<uint8_t> ClickCommand(PanelButton button, const PanelSnapshot& s, bool fanOn)
{
    switch (button) {
    case PanelButton::Clean:
        if (Is(s, PlotterState::Ready))
            return cmd::CleanHeads;
        return std::nullopt;
    case PanelButton::Pause:
        if (LowBitsAre(s, PlotterState::Plotting))
            return cmd::PauseJob;
        return std::nullopt;
    case PanelButton::DeleteJob:
        if (LowBitsAre(s, PlotterState::Paused))
            return cmd::CancelJob;
        return std::nullopt;
    case PanelButton::Fan:
        if (Is(s, PlotterState::Ready))
            return fanOn ? cmd::FanOn : cmd::FanOff;
        return std::nullopt;
    case PanelButton::SetStartPoint: return cmd::SetStartPoint;
    case PanelButton::ReturnToStartPoint: return cmd::ReturnToStart;
    case PanelButton::ReturnToOrigin: return cmd::ReturnToOrigin;
    case PanelButton::Start:
    case PanelButton::JogUp:
    case PanelButton::JogDown:
    case PanelButton::JogLeft:
    case PanelButton::JogRight:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<uint8_t> PressCommand(PanelButton button)
{
    switch (button) {
    case PanelButton::JogUp: return cmd::JogUp;
    case PanelButton::JogDown: return cmd::JogDown;
    case PanelButton::JogLeft: return cmd::JogLeft;
    case PanelButton::JogRight: return cmd::JogRight;
    default: return std::nullopt;
    }
}

bool ButtonEnabled(PanelButton button, const PanelSnapshot& s)
{
    const bool ready = Is(s, PlotterState::Ready);
    switch (button) {
    case PanelButton::JogUp:
    case PanelButton::JogDown:
    case PanelButton::JogLeft:
    case PanelButton::JogRight:
        return ready || Is(s, PlotterState::Paused);
    case PanelButton::Clean:
    case PanelButton::Fan:
        return ready;
    case PanelButton::DeleteJob: return Is(s, PlotterState::Paused);
    case PanelButton::Pause: return Is(s, PlotterState::Plotting);
    case PanelButton::Start: return s.online && (ready || Is(s, PlotterState::Paused));
    case PanelButton::SetStartPoint:
    case PanelButton::ReturnToStartPoint:
    case PanelButton::ReturnToOrigin:
        return s.desktop && ready;
    }
    return false;
}

} // namespace brontel
