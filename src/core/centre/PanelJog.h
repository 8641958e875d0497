#pragma once
// The panel's press and release path, with the one guarantee a jog needs:
// a jog started on the plotter is always followed by a stop. The stop (1) is
// queued at every release, as for any panel button; when the window loses
// the release (focus gone, panel hidden, button disabled while held) the
// front end calls Abandon, and when the five-slot queue had no room for the
// stop it stays owed and Retry sends it as soon as there is room.
//
// Window thread only; the queue itself is thread-safe.
#include "centre/PanelRules.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace brontel {

class PanelJog {
public:
    // `queue` is PlotCentre::QueueCommand: 0 queued, -1 dropped (queue full).
    explicit PanelJog(std::function<int(uint8_t)> queue) : m_queue(std::move(queue)) {}

    // A panel button went down: the jog buttons queue their jog.
    void Press(PanelButton button);
    // Any panel button came up: the stop, ahead of the click's own command.
    void Release();
    // The release will never come: stop a running jog, queue nothing otherwise.
    void Abandon();
    // Sends an owed stop; true while one is still owed.
    bool Retry();

    bool Jogging() const { return m_jogging.has_value(); }
    std::optional<PanelButton> JogButton() const { return m_jogging; }
    bool StopOwed() const { return m_stopOwed; }

private:
    void Stop();

    std::function<int(uint8_t)> m_queue;
    std::optional<PanelButton> m_jogging;
    bool m_stopOwed = false;
};

} // namespace brontel
