#pragma once
// A scripted plotter on 127.0.0.1 (ephemeral port) for transport tests: one
// server thread accepts connections one after the other and runs the script
// on each. Every read is bounded in time; the destructor stops and joins.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace brontel::test {

class PeerConn {
public:
    explicit PeerConn(int fd) : m_fd(fd) {}
    // Exactly n bytes within the time-out, appended to `out`; false otherwise.
    bool Read(size_t n, std::vector<uint8_t>& out, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
    bool Write(std::span<const uint8_t> bytes);
    // One segment per byte, a little apart, as a slow plotter would send them.
    bool WriteEachByte(std::span<const uint8_t> bytes);
    // True when the client closes its end within the time-out.
    bool WaitClosed(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

private:
    int m_fd;
};

class LoopbackPeer {
public:
    using Script = std::function<void(PeerConn&, int connectionIndex)>;
    explicit LoopbackPeer(Script script);
    ~LoopbackPeer();

    uint16_t Port() const { return m_port; }
    int Connections() const { return m_connections; }

private:
    void Serve();

    Script m_script;
    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop {false};
    std::atomic<int> m_connections {0};
    std::thread m_thread;
};

} // namespace brontel::test
