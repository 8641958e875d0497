#include "LoopbackPeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace brontel::test {

bool PeerConn::Read(size_t n, std::vector<uint8_t>& out, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    size_t got = 0;
    while (got < n) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p {m_fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return false;
        uint8_t buf[4096];
        const ssize_t r = ::recv(m_fd, buf, std::min(sizeof buf, n - got), 0);
        if (r <= 0)
            return false;
        out.insert(out.end(), buf, buf + r);
        got += static_cast<size_t>(r);
    }
    return true;
}

bool PeerConn::Write(std::span<const uint8_t> bytes)
{
    return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

bool PeerConn::WriteEachByte(std::span<const uint8_t> bytes)
{
    for (uint8_t b : bytes) {
        if (::send(m_fd, &b, 1, MSG_NOSIGNAL) != 1)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool PeerConn::WaitClosed(std::chrono::milliseconds timeout)
{
    pollfd p {m_fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
        return false;
    uint8_t b;
    return ::recv(m_fd, &b, 1, 0) == 0;
}

LoopbackPeer::LoopbackPeer(Script script) : m_script(std::move(script))
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa {};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sa.sin_port = 0;
    socklen_t len = sizeof sa;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(m_listen, 8) != 0
        || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        throw std::runtime_error("loopback peer cannot listen");
    m_port = ntohs(sa.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

LoopbackPeer::~LoopbackPeer()
{
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

void LoopbackPeer::Serve()
{
    while (!m_stop) {
        pollfd p {m_listen, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        const int index = m_connections++;
        PeerConn conn(fd);
        if (m_script)
            m_script(conn, index);
        ::close(fd);
    }
}

} // namespace brontel::test
