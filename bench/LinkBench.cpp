// The TCP raster path: one band in 600-byte chunks, each waiting for its
// one-byte acknowledgement, against a loopback peer that acknowledges at once.
#include "link/CMyEth.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace brontel;

namespace {

class AckPeer {
public:
    AckPeer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa {};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof sa;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        ::listen(m_listen, 4);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&sa), &len);
        m_port = ntohs(sa.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~AckPeer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    uint16_t Port() const { return m_port; }

private:
    void Serve()
    {
        while (!m_stop) {
            pollfd p {m_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int fd = ::accept(m_listen, nullptr, nullptr);
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            uint8_t chunk[600];
            size_t got = 0;
            for (;;) {
                const ssize_t n = ::recv(fd, chunk + got, sizeof chunk - got, 0);
                if (n <= 0)
                    break;
                got += static_cast<size_t>(n);
                if (got == sizeof chunk) {
                    got = 0;
                    const uint8_t ack = 4;
                    ::send(fd, &ack, 1, MSG_NOSIGNAL);
                }
            }
            ::close(fd);
        }
    }

    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};

struct LoopbackHost : ILinkHost {
    bool ConnectViaEth() const override { return true; }
    uint32_t PlotterAddress() const override { return 0x0100007F; }
    bool PlotThreadExists() const override { return true; }
    void ShowLinkError(std::string_view) override {}
};

void BM_RasterOverTcp(benchmark::State& state)
{
    AckPeer peer;
    LoopbackHost host;
    std::atomic<uint8_t> status {0};
    CMyEth eth(host, status, EthOptions {peer.Port()});
    const int length = static_cast<int>(state.range(0));
    const std::vector<uint8_t> band((static_cast<size_t>(length) + 599) / 600 * 600, 0x11);
    for (auto _ : state) {
        if (eth.SendRasterData(band, length) != length) {
            state.SkipWithError("raster transfer failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * length);
    state.counters["chunks"] = static_cast<double>(band.size() / 600);
}
// A sparse band of a few KB, and a dense one near the 1,144,000-byte band buffer.
BENCHMARK(BM_RasterOverTcp)->Arg(6'000)->Arg(1'144'000)->Unit(benchmark::kMillisecond);

} // namespace
