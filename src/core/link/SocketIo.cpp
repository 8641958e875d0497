#include "link/SocketIo.h"


#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brontel {

namespace {

// A cancellable wait looks at its flag this often.
constexpr int kCancelCheckMs = 100;

int MillisLeft(const SteadyDeadline& deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline.at - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

enum class WaitResult { Ready, Timeout, Cancelled, Error };

WaitResult Wait(int fd, short events, const SteadyDeadline& deadline)
{
    for (;;) {
        if (deadline.cancel && deadline.cancel->load())
            return WaitResult::Cancelled;
        const int left = MillisLeft(deadline);
        const int slice = deadline.cancel ? std::min(left, kCancelCheckMs) : left;
        pollfd p {fd, events, 0};
        const int rc = ::poll(&p, 1, slice);
        if (rc > 0)
            return WaitResult::Ready;
        if (rc == 0 && slice == left)
            return WaitResult::Timeout;
        if (rc < 0 && errno != EINTR)
            return WaitResult::Error;
    }
}

IoResult Failed(WaitResult result)
{
    switch (result) {
    case WaitResult::Timeout: return IoResult::Timeout;
    case WaitResult::Cancelled: return IoResult::Cancelled;
    case WaitResult::Ready:
    case WaitResult::Error: break;
    }
    return IoResult::Error;
}

} // namespace

bool SetKeepAlive(int fd, const KeepAliveOptions& keepAlive)
{
    const int on = 1;
    const int idle = static_cast<int>(keepAlive.idle.count());
    const int interval = static_cast<int>(keepAlive.interval.count());
    const int probes = keepAlive.probes;
    const unsigned unacked = static_cast<unsigned>(
        std::chrono::duration_cast<std::chrono::milliseconds>(keepAlive.unacknowledged).count());
    return ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0
        && ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle) == 0
        && ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval) == 0
        && ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes) == 0
        && ::setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &unacked, sizeof unacked) == 0;
}

int ConnectTcp(uint32_t address, uint16_t port, std::chrono::milliseconds timeout, const KeepAliveOptions& keepAlive,
               bool& socketFailed, int* error)
{
    socketFailed = false;
    auto fail = [&](int fd, int err) {
        if (error)
            *error = err;
        if (fd >= 0)
            ::close(fd);
        return -1;
    };
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        socketFailed = true;
        return fail(-1, errno);
    }
    // Small request/reply frames: never let Nagle hold one back.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Without it a plotter switched off in the middle of a band would hold
    // the plot thread until the long raster bound ran out.
    if (!SetKeepAlive(fd, keepAlive)) {
        socketFailed = true;
        return fail(fd, errno);
    }

    sockaddr_in sa {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    std::memcpy(&sa.sin_addr.s_addr, &address, sizeof address);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0)
        return fd;
    if (errno != EINPROGRESS)
        return fail(fd, errno);
    if (const WaitResult w = Wait(fd, POLLOUT, SteadyDeadline(std::chrono::steady_clock::now() + timeout));
        w != WaitResult::Ready)
        return fail(fd, w == WaitResult::Timeout ? ETIMEDOUT : errno);
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
        return fail(fd, errno);
    if (err != 0)
        return fail(fd, err);
    return fd;
}

IoResult SendAll(int fd, std::span<const uint8_t> bytes, SteadyDeadline deadline)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (const WaitResult w = Wait(fd, POLLOUT, deadline); w != WaitResult::Ready)
                return Failed(w);
            continue;
        }
        return IoResult::Error;
    }
    return IoResult::Ok;
}

IoResult ReceiveExact(int fd, std::span<uint8_t> out, SteadyDeadline deadline)
{
    size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::recv(fd, out.data() + got, out.size() - got, 0);
        if (n > 0) {
            got += static_cast<size_t>(n);
            continue;
        }
        if (n == 0)
            return IoResult::Closed;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (const WaitResult w = Wait(fd, POLLIN, deadline); w != WaitResult::Ready)
                return Failed(w);
            continue;
        }
        return IoResult::Error;
    }
    uint8_t extra = 0;
    const ssize_t n = ::recv(fd, &extra, 1, MSG_PEEK | MSG_DONTWAIT);
    return n > 0 ? IoResult::TooMany : IoResult::Ok;
}

void DiscardPending(int fd)
{
    uint8_t junk[256];
    while (::recv(fd, junk, sizeof junk, MSG_DONTWAIT) > 0) {
    }
}

} // namespace brontel
