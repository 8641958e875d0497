#pragma once
// One connection's byte stream as the plotter reads it: command frames, and
// after a band query answered "not busy" the band's 600-byte raster chunks.
// Pure bytes in, replies out; the server does the socket work, so the whole
// input side can be tested and fuzzed without a socket.
#include "PlotterModel.h"
#include "SimOptions.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <vector>

namespace brontel::sim {

// Faults that fire once, or a number of times, across all connections.
struct FaultCounters {
    int64_t chunks = 0;
    int wrongReplies = 0;
};

class SimSession {
public:
    // Sends one reply; false when the connection is gone.
    using ReplyFn = std::function<bool(std::vector<uint8_t>)>;

    SimSession(PlotterModel& model, const LinkFaults& faults, FaultCounters& counters, std::ostream* log);

    // Takes the bytes that arrived and answers every complete frame or chunk
    // in order. False when the connection is to be closed: a reply could not
    // be sent, or the bytes are not the protocol.
    bool Feed(std::span<const uint8_t> bytes, PlotterModel::Time now, const ReplyFn& reply);

    // The connection is gone: a band cut off will come again after a new query.
    void ConnectionLost();

private:
    void Log(const wire::Frame& frame, const std::vector<uint8_t>& reply) const;

    PlotterModel& m_model;
    const LinkFaults& m_faults;
    FaultCounters& m_counters;
    std::ostream* m_log;
    std::vector<uint8_t> m_input;
};

} // namespace brontel::sim
