#include "centre/PanelJog.h"

namespace brontel {

void PanelJog::Press(PanelButton button)
{
    const auto code = PressCommand(button);
    if (!code)
        return;
    // A second jog while one runs would leave the first one's stop to chance.
    if (m_jogging || m_stopOwed)
        return;
    if (m_queue(*code) == 0)
        m_jogging = button;
}

void PanelJog::Release()
{
    Stop();
}

void PanelJog::Abandon()
{
    if (m_jogging || m_stopOwed)
        Stop();
}

void PanelJog::Stop()
{
    const bool mustArrive = m_jogging.has_value() || m_stopOwed;
    m_jogging.reset();
    // A release after a click that jogged nothing may be dropped like any
    // command; the stop of a running jog may not.
    m_stopOwed = m_queue(kReleaseCommand) != 0 && mustArrive;
}

bool PanelJog::Retry()
{
    if (m_stopOwed)
        Stop();
    return m_stopOwed;
}

} // namespace brontel
