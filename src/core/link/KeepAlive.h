#pragma once
#include <chrono>

namespace brontel {

// How a connection notices a plotter that has gone away (switched off,
// cable pulled) while the program waits for it: the kernel probes an idle
// connection and gives up on one whose sent data stays unacknowledged, so a
// dead peer is found in well under a minute however long a reply may take.
struct KeepAliveOptions {
    std::chrono::seconds idle {5};       // TCP_KEEPIDLE
    std::chrono::seconds interval {2};   // TCP_KEEPINTVL
    int probes = 4;                      // TCP_KEEPCNT
    std::chrono::seconds unacknowledged {20};  // TCP_USER_TIMEOUT
};

} // namespace brontel
