#pragma once
// An IFrame whose handlers run on the thread that pumps it: brontel-cli's
// main thread, a window's event loop (woken by the wake hook), or a test's
// own thread. Worker threads block in Send until
// the pumping thread has run the handler; a Send made from inside a handler
// (on the pumping thread) runs at once, as a window message sent to one's own
// window would.
#include "platform/IFrame.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace brontel {

class FrameLoop : public IFrame {
public:
    using Handler = std::function<long(FrameMessage message, uintptr_t wParam)>;

    explicit FrameLoop(Handler handler);
    // Shuts down; every thread that may still call Send must have ended.
    ~FrameLoop() override;
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    long Send(FrameMessage message, uintptr_t wParam) override;

    // Called by Send on the sending thread each time a message is left for
    // the pumping thread, so an event loop can pump at once instead of
    // polling (a GUI posts a queued call to its window thread). Set before
    // any thread may send.
    void SetWakeHook(std::function<void()> wake) { m_wake = std::move(wake); }

    // Runs the handlers of the messages sent so far on the calling thread,
    // waiting at most `wait` for the first one. Returns how many ran.
    int Pump(std::chrono::milliseconds wait);

    // No handler runs after this (one running on the pumping thread ends
    // first); pending and later Sends return kFrameGone.
    void Shutdown();

private:
    struct Request {
        FrameMessage message;
        uintptr_t wParam;
        long result = 0;
        bool done = false;
    };

    Handler m_handler;
    std::function<void()> m_wake;
    std::mutex m_mutex;
    std::condition_variable m_arrived;  // a request is pending, or the frame shut down
    std::condition_variable m_handled;  // a request is done, or the frame shut down
    std::deque<Request*> m_pending;     // requests live on their senders' stacks
    Request* m_running = nullptr;
    bool m_shutDown = false;
    std::atomic<std::thread::id> m_pumpThread {};
};

} // namespace brontel
