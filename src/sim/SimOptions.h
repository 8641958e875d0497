#pragma once
// plotter-sim's command line.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace brontel::sim {

using Millis = std::chrono::milliseconds;

// How long the plotter stays in each timed state.
struct SimTiming {
    Millis init {300};     // 0 initialising, after power-on
    Millis process {100};  // 3 processing, after start-job
    Millis pass {50};      // busy after each band, as a carriage pass
    Millis finish {200};   // 5 finishing, after the last band
    Millis clean {1500};   // 2 cleaning the heads
    Millis error {1000};   // 7 or 9 before the plotter is ready again
};

// Faults of the plotter itself, seen in its replies.
struct BandFaults {
    int32_t busyBand = -1;           // this band stays busy ...
    Millis busyBandFor {0};          // ... for this long after its first query (0: for good)
    int32_t carriageTimeoutAt = -1;  // the query of this band reports state 9 and ends the job
};

// Faults of the connection, injected by the server.
struct LinkFaults {
    bool refuseConnections = false;
    int64_t closeAfterBytes = -1;  // the connection that brings the total received to N is closed there (once)
    Millis replyDelay {0};
    bool splitReplies = false;     // replies go one byte per segment
    int64_t ackOneAtChunk = -1;    // the N-th raster chunk (from 1) is acknowledged with 1 (once)
    int wrongReplyCode = -1;       // replies to this command carry one byte too many ...
    int wrongReplyCount = 0;       // ... this many times (0: always)
};

struct SimOptions {
    std::string listen = "127.0.0.1";
    uint16_t port = 5289;
    std::string outDir;
    std::string portFile;
    bool verbose = false;
    int maxSeconds = 0;  // 0: until a signal
    SimTiming timing;
    BandFaults bandFaults;
    LinkFaults linkFaults;
};

// Empty with `error` set on a bad command line; `help` set for --help.
std::optional<SimOptions> ParseSimOptions(int argc, const char* const* argv, std::string& error, bool& help);
const char* SimUsage();

// The listen address as the parameter record holds it (octets in memory order, first octet first); only 127.0.0.0/8 is accepted.
std::optional<uint32_t> ParseLoopbackAddress(const std::string& text);

} // namespace brontel::sim
