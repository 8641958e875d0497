#include "driver/CommandQueue.h"

namespace brontel {

int CommandQueue::QueueCommand(uint8_t code)
{
    std::lock_guard lock(m_mutex);
    if (m_count >= kSlots)
        return -1;
    // The write index moves before the store, so the first command lands in
    // slot 1; Take advances the read index the same way.
    m_write = (m_write + 1) % kSlots;
    m_slots[m_write] = code;
    ++m_count;
    return 0;
}

std::optional<uint8_t> CommandQueue::Take()
{
    std::lock_guard lock(m_mutex);
    if (m_count == 0)
        return std::nullopt;
    m_read = (m_read + 1) % kSlots;
    --m_count;
    return m_slots[m_read];
}

void CommandQueue::Reset()
{
    std::lock_guard lock(m_mutex);
    m_read = m_write = m_count = 0;
}

int CommandQueue::Count() const
{
    std::lock_guard lock(m_mutex);
    return m_count;
}

} // namespace brontel
