#pragma once
// The program's one MachineParams record, shared between threads. The
// link-and-status thread replaces it when the link comes up, the parameter
// dialog on the user-interface thread edits it, the job start and the link
// read it. A 48-byte record cannot be replaced atomically, so a small mutex
// guards it: writers replace it whole, readers take a copy and never hold a
// reference into it.
#include "machine/MachineParams.h"

#include <mutex>

namespace brontel {

class MachineParamsCell {
public:
    explicit MachineParamsCell(const MachineParams& initial = {}) : m_params(initial) {}

    MachineParams Get() const
    {
        std::lock_guard lock(m_mutex);
        return m_params;
    }
    void Set(const MachineParams& params)
    {
        std::lock_guard lock(m_mutex);
        m_params = params;
    }
    uint32_t Address() const
    {
        std::lock_guard lock(m_mutex);
        return m_params.ipAddress;
    }

private:
    mutable std::mutex m_mutex;
    MachineParams m_params;
};

} // namespace brontel
