#pragma once
// A USB plotter in memory for the link-and-status thread: it answers every
// frame the way a ready plotter would, and fails on demand (a read that
// times out). Thread-safe: the link thread transfers while the test looks.
// It notes what the program believed at each parameter read and status poll.
#include "driver/EngineState.h"
#include "link/IUsbBackend.h"
#include "link/Protocol.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace brontel::test {

struct UsbEvent {
    uint8_t code = 0;
    bool ok = true;
    bool online = false;       // bOnline when the frame arrived
    uint8_t lastStatus = 0;    // byLastStatus when the frame arrived
    int failedPolls = 0;       // status polls failed so far
    std::thread::id thread;    // the thread that sent the frame
};

class FakeUsbPlotter {
public:
    // What the program believed is noted from `state` once it is watched.
    void Watch(const EngineState& state)
    {
        std::lock_guard lock(m_mutex);
        m_state = &state;
    }

    void FailPolls(int count)
    {
        std::lock_guard lock(m_mutex);
        m_pollsToFail = count;
    }
    void FailCode(int code)
    {
        std::lock_guard lock(m_mutex);
        m_failCode = code;
    }
    std::vector<UsbEvent> Events() const
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    int Count(uint8_t code) const
    {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(std::count_if(m_events.begin(), m_events.end(),
                                              [code](const UsbEvent& e) { return e.code == code; }));
    }

    int Write(const uint8_t* data, int length)
    {
        std::lock_guard lock(m_mutex);
        if (length < 2)
            return length;
        m_code = data[1];
        UsbEvent e {m_code, true, m_state && m_state->bOnline.load(), m_state ? m_state->byLastStatus.load() : uint8_t(0),
                    m_failedPolls, std::this_thread::get_id()};
        if (m_code == cmd::StatusPoll && m_pollsToFail > 0) {
            --m_pollsToFail;
            ++m_failedPolls;
            e.ok = false;
        } else if (m_code == m_failCode) {
            e.ok = false;
        }
        m_replyFails = !e.ok;
        m_events.push_back(e);
        return length;
    }

    int Read(uint8_t* data, int length)
    {
        std::lock_guard lock(m_mutex);
        if (m_replyFails)
            return -7;  // time-out
        std::vector<uint8_t> reply {state::Ready};
        if (m_code == cmd::ReadParams) {
            const auto wire = ToWire(StartupDefaults(0x0100007F));
            reply.assign(wire.begin(), wire.end());
        } else if (m_code == cmd::ReadPosition) {
            const auto pos = EncodePosition({1200, 340});
            reply.assign(pos.begin(), pos.end());
        }
        if (static_cast<int>(reply.size()) > length)
            return -8;
        std::copy(reply.begin(), reply.end(), data);
        return static_cast<int>(reply.size());
    }

private:
    const EngineState* m_state = nullptr;
    mutable std::mutex m_mutex;
    std::vector<UsbEvent> m_events;
    uint8_t m_code = 0;
    bool m_replyFails = false;
    int m_pollsToFail = 0;
    int m_failedPolls = 0;
    int m_failCode = -1;
};

// The backend the USB transport owns; the plotter stays with the test.
class FakeUsbBackendFor : public IUsbBackend {
public:
    explicit FakeUsbBackendFor(std::shared_ptr<FakeUsbPlotter> plotter) : m_plotter(std::move(plotter)) {}

    bool Find(uint16_t vendor, uint16_t product) override { return m_plotter && vendor == 0xA728 && product == 0x052C; }
    bool Open() override { return true; }
    bool Claim(int) override { return true; }
    int BulkWrite(uint8_t, const uint8_t* data, int length, unsigned) override { return m_plotter->Write(data, length); }
    int BulkRead(uint8_t, uint8_t* data, int length, unsigned) override { return m_plotter->Read(data, length); }
    void Release(int) override {}
    void Close() override {}

private:
    std::shared_ptr<FakeUsbPlotter> m_plotter;
};

} // namespace brontel::test
