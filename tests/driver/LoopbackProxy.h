#pragma once
// A TCP forwarder on 127.0.0.1 between the program and the simulator, so a
// test can take the link away and give it back: while cut, open connections
// are closed and new ones are closed as soon as they are accepted. It can
// also swallow the next few status polls (a connection whose first frame is
// 02 0F is closed unanswered).
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace brontel::test {

class LoopbackProxy {
public:
    explicit LoopbackProxy(uint16_t targetPort);
    ~LoopbackProxy();
    LoopbackProxy(const LoopbackProxy&) = delete;
    LoopbackProxy& operator=(const LoopbackProxy&) = delete;

    uint16_t Port() const { return m_port; }
    void Cut(bool cut);
    void DropStatusPolls(int count);
    // Connections closed by a cut or a dropped poll.
    int Refused() const { return m_refused.load(); }
    int DroppedPolls() const { return m_droppedPolls.load(); }

private:
    struct Pair {
        int client = -1;
        int server = -1;
        bool first = true;  // nothing has come from the client yet
    };

    void Run();
    void Accept();
    // False when the pair is to be closed.
    bool Forward(Pair& pair, bool fromClient);
    void ClosePair(Pair& pair);

    uint16_t m_target;
    uint16_t m_port = 0;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    std::vector<Pair> m_pairs;  // proxy thread only
    std::mutex m_mutex;
    bool m_cut = false;
    int m_pollsToDrop = 0;
    std::atomic<bool> m_stop {false};
    std::atomic<int> m_refused {0};
    std::atomic<int> m_droppedPolls {0};
    std::thread m_thread;
};

} // namespace brontel::test
