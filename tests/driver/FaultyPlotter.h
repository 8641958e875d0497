#pragma once
// A plotter on 127.0.0.1 (ephemeral port) that misbehaves on request, written
// from the wire description alone: frames of [length, code, data], replies of
// a fixed size, raster data in 600-byte chunks each answered by one state
// byte, the band's end found by decoding its run-length stream against the
// announced rows. It shares no code with the program's link or the simulator.
//
// One thread accepts, one thread serves each connection; the plotter's
// state is under one lock. Every wait is bounded; the destructor stops and
// joins every thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace brontel::test {

struct FaultyScript {
    enum class HangUp { Never, AfterStartJob, AfterLastBand };
    enum class Raster { Acknowledge, HangUp, RefuseWithReady };

    // Status polls answer "processing" after the start-job until a cancel comes.
    bool processUntilCancel = false;
    // The state the first status poll after the last band answers; 5 and 1
    // lead to ready, any other code stays.
    uint8_t stateAfterLastBand = 5;
    // After the last band it keeps plotting until it has been paused and
    // continued, then finishes.
    bool plotUntilPauseAndContinue = false;
    // Closes the connection after replying to that command; every later
    // connection is closed as soon as it is accepted.
    HangUp hangUp = HangUp::Never;
    // What becomes of every band's first chunk.
    Raster raster = Raster::Acknowledge;
    // The acknowledgement of this band's first chunk comes only after holdAckFor.
    int32_t holdAckBand = -1;
    std::chrono::milliseconds holdAckFor {0};
};

class FaultyPlotter {
public:
    explicit FaultyPlotter(FaultyScript script);
    ~FaultyPlotter();
    FaultyPlotter(const FaultyPlotter&) = delete;
    FaultyPlotter& operator=(const FaultyPlotter&) = delete;

    uint16_t Port() const { return m_port; }

    // Every command code received, in order.
    std::vector<uint8_t> Commands() const;
    int Count(uint8_t code) const;
    // Raster transfers begun, per band (a resent band counts again).
    std::vector<int> RasterStarts() const;
    int RasterAttempts() const;
    // Bands whose raster data came whole and that were confirmed.
    int BandsConfirmed() const;
    bool LastBandConfirmed() const;
    // Connections over which band queries, raster data or band confirmations came.
    std::set<int> PlotConnections() const;
    // Connections closed at once after a hang-up.
    int Refused() const { return m_refused.load(); }
    // Anything that was not the protocol: a bad frame, a stream that overran its band.
    int ProtocolErrors() const;

private:
    enum class Phase { Idle, Processing, Plotting, AfterLastBand };
    struct Reply {
        std::vector<uint8_t> bytes;
        bool hangUp = false;
    };

    void AcceptLoop();
    void Serve(int fd, int index);
    bool ServeChunk(int fd, int index);
    Reply Handle(uint8_t code, const std::vector<uint8_t>& data, int index);
    uint8_t PollState();
    // Feeds one chunk to the band's stream; true when the band is complete.
    bool Decode(const std::vector<uint8_t>& chunk);
    bool ReadExact(int fd, size_t n, std::vector<uint8_t>& out);

    const FaultyScript m_script;
    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_refuseAll {false};
    std::atomic<int> m_refused {0};
    std::thread m_acceptor;

    mutable std::mutex m_mutex;
    std::vector<std::thread> m_servers;
    std::vector<int> m_fds;
    std::vector<uint8_t> m_commands;
    Phase m_phase = Phase::Idle;
    bool m_paused = false;
    bool m_resumed = false;
    int32_t m_rows = 0;
    int32_t m_bands = 0;
    int32_t m_confirmed = 0;
    int m_pollsAfterLastBand = 0;
    // The band whose raster data is expected, -1 when frames are.
    int32_t m_rasterBand = -1;
    int m_rasterConnection = -1;
    bool m_rasterComplete = false;
    int64_t m_wordsDecoded = 0;
    std::vector<uint8_t> m_carry;
    std::vector<int> m_rasterStarts;
    std::set<int> m_plotConnections;
    int m_protocolErrors = 0;
};

} // namespace brontel::test
