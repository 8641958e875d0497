#pragma once
// The plotter's TCP side: accepts connections on a loopback address, cuts
// the byte stream into command frames and 600-byte raster chunks, hands them
// to the model and sends its replies, with the connection faults injected
// here. One thread serves every connection (poll loop), so the model needs
// no lock and replies keep the order the commands came in.
#include "PlotterModel.h"
#include "SimSession.h"
#include "SimOptions.h"

#include <atomic>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace brontel::sim {

class SimServer {
public:
    // `log` (may be null) receives one line per command.
    SimServer(PlotterModel& model, LinkFaults faults, std::ostream* log);
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Binds (port 0: any free port). With refused connections the socket is
    // bound but never listens, so connects are refused at once.
    bool Listen(const std::string& address, uint16_t port, std::string& error);
    uint16_t Port() const { return m_port; }

    // Serves until Stop() or the deadline; the model is powered off at the end.
    void Run(std::optional<PlotterModel::Time> deadline = std::nullopt);
    // From any thread or a signal handler.
    void Stop();

private:
    struct Connection {
        int fd = -1;
        std::unique_ptr<SimSession> session;
    };

    void Accept();
    // False when the connection is to be closed.
    bool Receive(Connection& c);
    bool Reply(int fd, const std::vector<uint8_t>& bytes);
    void CloseConnection(Connection& c);

    PlotterModel& m_model;
    LinkFaults m_faults;
    std::ostream* m_log;
    int m_listen = -1;
    uint16_t m_port = 0;
    int m_wake[2] = {-1, -1};
    std::vector<Connection> m_connections;
    int64_t m_bytesReceived = 0;
    bool m_closeFired = false;
    FaultCounters m_counters;
};

} // namespace brontel::sim
