#pragma once
// Commands from the control panel to the plotter: a ring of five one-byte
// slots. The UI thread queues; the link-and-status thread or the plot thread
// takes. A sixth command while five are pending is dropped.
#include <cstdint>
#include <mutex>
#include <optional>

namespace brontel {

class CommandQueue {
public:
    static constexpr int kSlots = 5;

    // 0 when queued, -1 when five commands are pending (the code is dropped).
    int QueueCommand(uint8_t code);
    // The oldest pending command, if any.
    std::optional<uint8_t> Take();
    void Reset();
    int Count() const;

private:
    mutable std::mutex m_mutex;
    uint8_t m_slots[kSlots] = {};
    int m_read = 0;
    int m_write = 0;
    int m_count = 0;
};

} // namespace brontel
