#include "FaultyPlotter.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace brontel::test {

namespace {

constexpr size_t kChunk = 600;
constexpr int kLeadRows = 30;     // zero rows in front of every band's image
constexpr int kWordsPerRow = 22;  // 44 bytes of two firing records

// Plotter states as the wire carries them.
constexpr uint8_t kReady = 1, kProcessing = 3, kPlotting = 4, kFinishing = 5, kPaused = 6;

bool WriteAll(int fd, const std::vector<uint8_t>& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

void PutU16(std::vector<uint8_t>& out, size_t at, uint16_t v)
{
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void PutDouble(std::vector<uint8_t>& out, size_t at, double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t GetI32(const std::vector<uint8_t>& data, size_t at)
{
    return static_cast<int32_t>(uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16
                                | uint32_t(data[at + 3]) << 24);
}

// The 48-byte parameter record of a machine at its factory settings, at
// 127.0.0.1, and the 4 bytes that follow it on the wire.
std::vector<uint8_t> ParameterReply()
{
    std::vector<uint8_t> r(52, 0);
    PutDouble(r, 0, 60.8);   // feed pulses per mm
    PutDouble(r, 8, 6.153);  // carriage pixels per mm
    r[16] = 127, r[17] = 0, r[18] = 0, r[19] = 1;
    PutU16(r, 20, 10000);    // X calibration
    PutU16(r, 22, 10000);    // Y calibration
    PutU16(r, 24, 2106);     // machine length
    PutU16(r, 26, 10);       // start adjustment
    PutU16(r, 28, 750);      // carriage maximum speed
    const uint8_t bytes[] = {0, 26, 1, 2, 145, 20, 80, 50, 4, 0, 1, 0, 150, 0, 25};
    std::copy(std::begin(bytes), std::end(bytes), r.begin() + 30);
    return r;
}

} // namespace

FaultyPlotter::FaultyPlotter(FaultyScript script) : m_script(script)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 64) != 0
        || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        throw std::runtime_error("faulty plotter: cannot listen on 127.0.0.1");
    m_port = ntohs(a.sin_port);
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

FaultyPlotter::~FaultyPlotter()
{
    m_stop = true;
    m_acceptor.join();
    std::vector<std::thread> servers;
    {
        std::lock_guard lock(m_mutex);
        for (int fd : m_fds)
            if (fd >= 0)
                ::shutdown(fd, SHUT_RDWR);
        servers.swap(m_servers);
    }
    for (std::thread& t : servers)
        t.join();
    ::close(m_listen);
}

void FaultyPlotter::AcceptLoop()
{
    while (!m_stop) {
        pollfd p {m_listen, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        if (m_refuseAll) {
            ::close(fd);
            ++m_refused;
            continue;
        }
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::lock_guard lock(m_mutex);
        const int index = static_cast<int>(m_fds.size());
        m_fds.push_back(fd);
        m_servers.emplace_back([this, fd, index] { Serve(fd, index); });
    }
}

bool FaultyPlotter::ReadExact(int fd, size_t n, std::vector<uint8_t>& out)
{
    out.assign(n, 0);
    size_t got = 0;
    while (got < n) {
        if (m_stop)
            return false;
        pollfd p {fd, POLLIN, 0};
        const int rc = ::poll(&p, 1, 20);
        if (rc == 0)
            continue;
        if (rc < 0)
            return false;
        const ssize_t r = ::recv(fd, out.data() + got, n - got, 0);
        if (r <= 0)
            return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

void FaultyPlotter::Serve(int fd, int index)
{
    for (;;) {
        bool raster = false;
        {
            std::lock_guard lock(m_mutex);
            raster = m_rasterBand >= 0 && m_rasterConnection == index;
        }
        if (raster) {
            if (!ServeChunk(fd, index))
                break;
            continue;
        }
        std::vector<uint8_t> head, rest;
        if (!ReadExact(fd, 1, head))
            break;
        if (head[0] < 2 || !ReadExact(fd, head[0] - 1u, rest)) {
            std::lock_guard lock(m_mutex);
            m_protocolErrors += head[0] < 2;
            break;
        }
        const std::vector<uint8_t> data(rest.begin() + 1, rest.end());
        const Reply reply = Handle(rest[0], data, index);
        if (!WriteAll(fd, reply.bytes))
            break;
        if (reply.hangUp) {
            m_refuseAll = true;
            break;
        }
    }
    std::lock_guard lock(m_mutex);
    ::close(fd);
    m_fds[static_cast<size_t>(index)] = -1;
    // Half a band dies with its connection.
    if (m_rasterConnection == index)
        m_rasterBand = -1;
}

bool FaultyPlotter::ServeChunk(int fd, int index)
{
    std::vector<uint8_t> chunk;
    if (!ReadExact(fd, kChunk, chunk))
        return false;
    std::chrono::milliseconds hold {0};
    uint8_t ack = kPlotting;
    {
        std::lock_guard lock(m_mutex);
        m_plotConnections.insert(index);
        const int32_t band = m_rasterBand;
        const bool first = m_wordsDecoded == 0 && m_carry.empty();
        if (first) {
            ++m_rasterStarts[static_cast<size_t>(band)];
            if (m_script.raster == FaultyScript::Raster::HangUp) {
                m_rasterBand = -1;
                return false;
            }
            if (m_script.raster == FaultyScript::Raster::RefuseWithReady) {
                m_rasterBand = -1;
                ack = kReady;
            }
            if (band == m_script.holdAckBand && m_rasterStarts[static_cast<size_t>(band)] == 1)
                hold = m_script.holdAckFor;
        }
        if (ack != kReady && Decode(chunk)) {
            m_rasterComplete = true;
            m_rasterBand = -1;
        }
    }
    for (const auto until = std::chrono::steady_clock::now() + hold; std::chrono::steady_clock::now() < until;) {
        if (m_stop)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WriteAll(fd, {ack});
}

bool FaultyPlotter::Decode(const std::vector<uint8_t>& chunk)
{
    const int64_t target = (int64_t {m_rows} + kLeadRows) * kWordsPerRow;
    m_carry.insert(m_carry.end(), chunk.begin(), chunk.end());
    size_t at = 0;
    while (m_wordsDecoded < target && m_carry.size() - at >= 2) {
        const uint16_t word = static_cast<uint16_t>(m_carry[at] | m_carry[at + 1] << 8);
        if (word != 0) {
            ++m_wordsDecoded;
            at += 2;
            continue;
        }
        if (m_carry.size() - at < 4)
            break;
        m_wordsDecoded += static_cast<uint16_t>(m_carry[at + 2] | m_carry[at + 3] << 8);
        at += 4;
    }
    if (m_wordsDecoded < target) {
        m_carry.erase(m_carry.begin(), m_carry.begin() + static_cast<std::ptrdiff_t>(at));
        return false;
    }
    // What follows the stream in its last chunk is padding.
    m_protocolErrors += m_wordsDecoded > target;
    m_carry.clear();
    m_wordsDecoded = 0;
    return true;
}

uint8_t FaultyPlotter::PollState()
{
    switch (m_phase) {
    case Phase::Idle:
        return kReady;
    case Phase::Processing:
        if (!m_script.processUntilCancel)
            m_phase = Phase::Plotting;
        return kProcessing;
    case Phase::Plotting:
        return m_paused ? kPaused : kPlotting;
    case Phase::AfterLastBand:
        if (m_paused)
            return kPaused;
        if (m_script.plotUntilPauseAndContinue && !m_resumed)
            return kPlotting;
        if (m_pollsAfterLastBand++ == 0)
            return m_script.stateAfterLastBand;
        if (m_script.stateAfterLastBand == kFinishing || m_script.stateAfterLastBand == kReady) {
            m_phase = Phase::Idle;
            return kReady;
        }
        return m_script.stateAfterLastBand;
    }
    return kReady;
}

FaultyPlotter::Reply FaultyPlotter::Handle(uint8_t code, const std::vector<uint8_t>& data, int index)
{
    std::lock_guard lock(m_mutex);
    m_commands.push_back(code);
    const bool job = m_phase != Phase::Idle;
    switch (code) {
    case 21:
        return {ParameterReply()};
    case 17:
        return {std::vector<uint8_t>(8, 0)};
    case 32:
        if (data.size() != 8) {
            ++m_protocolErrors;
            return {{kReady}};
        }
        m_rows = GetI32(data, 0);
        m_bands = GetI32(data, 4);
        m_confirmed = 0;
        m_pollsAfterLastBand = 0;
        m_paused = m_resumed = false;
        m_rasterStarts.assign(static_cast<size_t>(std::max(m_bands, 0)), 0);
        m_phase = m_bands > 0 ? Phase::Processing : Phase::AfterLastBand;
        return {{kProcessing}, m_script.hangUp == FaultyScript::HangUp::AfterStartJob};
    case 48: {
        m_plotConnections.insert(index);
        const int32_t band = data.size() == 4 ? GetI32(data, 0) : -1;
        const uint8_t state = m_paused ? kPaused : (job ? kPlotting : kReady);
        const uint8_t busy = m_paused ? 1 : 0;
        if (job && !m_paused && band == m_confirmed && band < m_bands) {
            m_rasterBand = band;
            m_rasterConnection = index;
            m_rasterComplete = false;
            m_carry.clear();
            m_wordsDecoded = 0;
        }
        const int32_t done = m_confirmed;
        return {{state, busy, uint8_t(done), uint8_t(done >> 8), uint8_t(done >> 16), uint8_t(done >> 24)}};
    }
    case 49: {
        m_plotConnections.insert(index);
        const int32_t band = data.size() == 4 ? GetI32(data, 0) : -1;
        bool last = false;
        if (m_rasterComplete && band == m_confirmed) {
            m_rasterComplete = false;
            ++m_confirmed;
            last = m_confirmed == m_bands;
            if (last)
                m_phase = Phase::AfterLastBand;
        }
        return {{0, 0}, last && m_script.hangUp == FaultyScript::HangUp::AfterLastBand};
    }
    case 11:
        if (job)
            m_paused = true;
        return {{PollState()}};
    case 12:
        if (m_paused) {
            m_paused = false;
            m_resumed = true;
        }
        return {{PollState()}};
    case 13:
        if (job) {
            m_phase = Phase::Idle;
            m_paused = false;
        }
        return {{kReady}};
    case 15:
        return {{PollState()}};
    default:
        return {{PollState()}};
    }
}

std::vector<uint8_t> FaultyPlotter::Commands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

int FaultyPlotter::Count(uint8_t code) const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count(m_commands.begin(), m_commands.end(), code));
}

std::vector<int> FaultyPlotter::RasterStarts() const
{
    std::lock_guard lock(m_mutex);
    return m_rasterStarts;
}

int FaultyPlotter::RasterAttempts() const
{
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (int s : m_rasterStarts)
        n += s;
    return n;
}

int FaultyPlotter::BandsConfirmed() const
{
    std::lock_guard lock(m_mutex);
    return m_confirmed;
}

bool FaultyPlotter::LastBandConfirmed() const
{
    std::lock_guard lock(m_mutex);
    return m_bands > 0 && m_confirmed == m_bands;
}

std::set<int> FaultyPlotter::PlotConnections() const
{
    std::lock_guard lock(m_mutex);
    return m_plotConnections;
}

int FaultyPlotter::ProtocolErrors() const
{
    std::lock_guard lock(m_mutex);
    return m_protocolErrors;
}

} // namespace brontel::test
