/*
 * Requests from other threads go onto a queue of pointers to requests on the senders' stacks. Pump
 * pops each one, runs the handler with the mutex released, stores the result and wakes all
 * senders, and each sender waits for its own request. Shutdown wakes both waits, so queued senders
 * remove their request and leave, while the sender whose handler is running still gets its result.
 */
#include "platform/FrameLoop.h"

#include <algorithm>

namespace brontel {

FrameLoop::FrameLoop(Handler handler) : m_handler(std::move(handler)) {}

FrameLoop::~FrameLoop()
{
    Shutdown();
}

long FrameLoop::Send(FrameMessage message, uintptr_t wParam)
{
    if (std::this_thread::get_id() == m_pumpThread.load()) {
        std::unique_lock lock(m_mutex);
        if (m_shutDown)
            return kFrameGone;
        // Released before the handler runs, so a handler that sends again does not deadlock on the
        // mutex.
        lock.unlock();
        return m_handler(message, wParam);
    }
    Request request {message, wParam};
    std::unique_lock lock(m_mutex);
    if (m_shutDown)
        return kFrameGone;
    m_pending.push_back(&request);
    m_arrived.notify_one();
    if (m_wake) {
        lock.unlock();
        m_wake();
        lock.lock();
    }
    // A request being handled stays ours until its handler has returned,
    // even when the frame shuts down meanwhile: the pumping thread still
    // writes the result into it.
    m_handled.wait(lock, [&] { return request.done || (m_shutDown && m_running != &request); });
    // Pump never took this request, so its pointer is still queued and must be removed before this
    // stack frame ends.
    if (!request.done) {
        m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), &request), m_pending.end());
        return kFrameGone;
    }
    return request.result;
}

int FrameLoop::Pump(std::chrono::milliseconds wait)
{
    m_pumpThread = std::this_thread::get_id();
    std::unique_lock lock(m_mutex);
    if (!m_arrived.wait_for(lock, wait, [this] { return !m_pending.empty() || m_shutDown; }))
        return 0;
    int handled = 0;
    while (!m_pending.empty() && !m_shutDown) {
        Request* request = m_pending.front();
        m_pending.pop_front();
        m_running = request;
        lock.unlock();
        const long result = m_handler(request->message, request->wParam);
        lock.lock();
        request->result = result;
        request->done = true;
        m_running = nullptr;
        m_handled.notify_all();
        ++handled;
    }
    return handled;
}

void FrameLoop::Shutdown()
{
    std::lock_guard lock(m_mutex);
    m_shutDown = true;
    m_arrived.notify_all();
    m_handled.notify_all();
}

} // namespace brontel
