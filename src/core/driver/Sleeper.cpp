#include "driver/Sleeper.h"

namespace brontel {

bool Sleeper::Sleep(std::chrono::milliseconds pause)
{
    const auto scaled = std::chrono::duration<double, std::milli>(static_cast<double>(pause.count()) * m_scale);
    std::unique_lock lock(m_mutex);
    return !m_wake.wait_for(lock, scaled, [this] { return m_interrupted; });
}

void Sleeper::Interrupt()
{
    std::lock_guard lock(m_mutex);
    m_interrupted = true;
    m_wake.notify_all();
}

bool Sleeper::Interrupted() const
{
    std::lock_guard lock(m_mutex);
    return m_interrupted;
}

} // namespace brontel
