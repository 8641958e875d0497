#include "SimServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace brontel::sim {

SimServer::SimServer(PlotterModel& model, LinkFaults faults, std::ostream* log)
    : m_model(model), m_faults(faults), m_log(log)
{
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        m_wake[0] = m_wake[1] = -1;
}

SimServer::~SimServer()
{
    for (auto& c : m_connections)
        ::close(c.fd);
    if (m_listen >= 0)
        ::close(m_listen);
    for (int fd : m_wake)
        if (fd >= 0)
            ::close(fd);
}

bool SimServer::Listen(const std::string& address, uint16_t port, std::string& error)
{
    const auto addr = ParseLoopbackAddress(address);
    if (!addr) {
        error = "plotter-sim listens on loopback addresses (127.0.0.0/8) only: " + address;
        return false;
    }
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    std::memcpy(&sa.sin_addr.s_addr, &*addr, sizeof *addr);
    socklen_t len = sizeof sa;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0
        || (!m_faults.refuseConnections && ::listen(m_listen, 16) != 0)
        || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + std::strerror(errno);
        return false;
    }
    m_port = ntohs(sa.sin_port);
    return true;
}

void SimServer::Stop()
{
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &b, 1);
}

void SimServer::Run(std::optional<PlotterModel::Time> deadline)
{
    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back({m_wake[0], POLLIN, 0});
        if (!m_faults.refuseConnections)
            fds.push_back({m_listen, POLLIN, 0});
        const size_t first = fds.size();
        for (const auto& c : m_connections)
            fds.push_back({c.fd, POLLIN, 0});

        int timeout = 200;
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - PlotterModel::Clock::now());
            if (left.count() <= 0)
                break;
            timeout = static_cast<int>(std::min<int64_t>(timeout, left.count()));
        }
        const int rc = ::poll(fds.data(), fds.size(), timeout);
        if (rc < 0 && errno != EINTR)
            break;
        if (rc <= 0)
            continue;
        if (fds[0].revents != 0)
            break;
        if (!m_faults.refuseConnections && fds[1].revents != 0)
            Accept();
        // Serve the connections polled this turn; Accept only appended.
        std::vector<int> closing;
        for (size_t i = first; i < fds.size(); ++i) {
            if (fds[i].revents == 0)
                continue;
            auto& c = m_connections[i - first];
            if (!Receive(c))
                closing.push_back(c.fd);
        }
        for (int fd : closing) {
            for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
                if (it->fd == fd) {
                    CloseConnection(*it);
                    m_connections.erase(it);
                    break;
                }
            }
        }
    }
    m_model.PowerOff(PlotterModel::Clock::now());
}

void SimServer::Accept()
{
    const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    m_connections.push_back({fd, std::make_unique<SimSession>(m_model, m_faults, m_counters, m_log)});
}

void SimServer::CloseConnection(Connection& c)
{
    c.session->ConnectionLost();
    ::close(c.fd);
    c.fd = -1;
}

bool SimServer::Receive(Connection& c)
{
    uint8_t buf[65536];
    const ssize_t n = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n == 0)
        return false;
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    size_t take = static_cast<size_t>(n);
    bool cut = false;
    if (m_faults.closeAfterBytes >= 0 && !m_closeFired && m_bytesReceived + n >= m_faults.closeAfterBytes) {
        take = static_cast<size_t>(m_faults.closeAfterBytes - m_bytesReceived);
        m_closeFired = true;
        cut = true;
    }
    m_bytesReceived += static_cast<int64_t>(take);
    const int fd = c.fd;
    const bool keep = c.session->Feed(std::span<const uint8_t>(buf, take), PlotterModel::Clock::now(),
                                      [this, fd](std::vector<uint8_t> reply) { return Reply(fd, reply); });
    if (cut && m_log)
        *m_log << "plotter-sim: fault: connection closed after " << m_faults.closeAfterBytes << " bytes\n";
    return keep && !cut;
}

bool SimServer::Reply(int fd, const std::vector<uint8_t>& bytes)
{
    if (m_faults.replyDelay.count() > 0)
        std::this_thread::sleep_for(m_faults.replyDelay);
    if (m_faults.splitReplies) {
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (::send(fd, &bytes[i], 1, MSG_NOSIGNAL) != 1)
                return false;
            if (i + 1 < bytes.size())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

} // namespace brontel::sim
