#include "LoopbackProxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace brontel::test {

namespace {

sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

bool WriteAll(int fd, const uint8_t* data, ssize_t n)
{
    while (n > 0) {
        const ssize_t w = ::send(fd, data, static_cast<size_t>(n), MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        data += w;
        n -= w;
    }
    return true;
}

} // namespace

LoopbackProxy::LoopbackProxy(uint16_t targetPort) : m_target(targetPort)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = Loopback(0);
    socklen_t len = sizeof a;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 64) != 0
        || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0 || ::pipe2(m_wake, O_CLOEXEC) != 0)
        throw std::runtime_error("proxy: cannot listen on 127.0.0.1");
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { Run(); });
}

LoopbackProxy::~LoopbackProxy()
{
    m_stop = true;
    const char b = 0;
    (void)!::write(m_wake[1], &b, 1);
    m_thread.join();
    for (Pair& p : m_pairs)
        ClosePair(p);
    ::close(m_listen);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void LoopbackProxy::Cut(bool cut)
{
    {
        std::lock_guard lock(m_mutex);
        m_cut = cut;
    }
    const char b = 0;
    (void)!::write(m_wake[1], &b, 1);
}

void LoopbackProxy::DropStatusPolls(int count)
{
    std::lock_guard lock(m_mutex);
    m_pollsToDrop = count;
}

void LoopbackProxy::ClosePair(Pair& pair)
{
    if (pair.client >= 0)
        ::close(pair.client);
    if (pair.server >= 0)
        ::close(pair.server);
    pair.client = pair.server = -1;
}

void LoopbackProxy::Accept()
{
    const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return;
    bool cut = false;
    {
        std::lock_guard lock(m_mutex);
        cut = m_cut;
    }
    if (cut) {
        ::close(client);
        ++m_refused;
        return;
    }
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = Loopback(m_target);
    if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        if (server >= 0)
            ::close(server);
        ::close(client);
        ++m_refused;
        return;
    }
    const int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    m_pairs.push_back({client, server, true});
}

bool LoopbackProxy::Forward(Pair& pair, bool fromClient)
{
    uint8_t buffer[65536];
    const int from = fromClient ? pair.client : pair.server;
    const int to = fromClient ? pair.server : pair.client;
    const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
    if (n <= 0)
        return false;
    if (fromClient && pair.first) {
        pair.first = false;
        std::lock_guard lock(m_mutex);
        if (m_pollsToDrop > 0 && n >= 2 && buffer[0] == 2 && buffer[1] == 15) {
            --m_pollsToDrop;
            ++m_droppedPolls;
            ++m_refused;
            return false;
        }
    }
    return WriteAll(to, buffer, n);
}

void LoopbackProxy::Run()
{
    while (!m_stop) {
        {
            std::lock_guard lock(m_mutex);
            if (m_cut && !m_pairs.empty()) {
                for (Pair& p : m_pairs) {
                    ClosePair(p);
                    ++m_refused;
                }
                m_pairs.clear();
            }
        }
        std::vector<pollfd> fds {{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
        for (const Pair& p : m_pairs) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.server, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), 200) <= 0)
            continue;
        if (fds[0].revents != 0) {
            char b[64];
            (void)!::read(m_wake[0], b, sizeof b);
        }
        std::vector<Pair> kept;
        for (size_t i = 0; i < m_pairs.size(); ++i) {
            Pair& p = m_pairs[i];
            bool ok = true;
            if (fds[2 + 2 * i].revents != 0)
                ok = Forward(p, true);
            if (ok && fds[3 + 2 * i].revents != 0)
                ok = Forward(p, false);
            if (ok)
                kept.push_back(p);
            else
                ClosePair(p);
        }
        m_pairs = std::move(kept);
        if (fds[1].revents != 0)
            Accept();
    }
}

} // namespace brontel::test
