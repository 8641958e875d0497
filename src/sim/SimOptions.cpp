#include "SimOptions.h"

#include <arpa/inet.h>
#include <charconv>
#include <cstring>
#include <string_view>

namespace brontel::sim {

const char* SimUsage()
{
    return "usage: plotter-sim [--listen ADDR] [--port N] --out DIR [--port-file FILE]\n"
           "                   [--pass-ms N] [--init-ms N] [--process-ms N] [--finish-ms N]\n"
           "                   [--clean-ms N] [--error-ms N] [--verbose] [--max-seconds N]\n"
           "faults:            [--refuse-connections] [--close-after-bytes N] [--delay-ms N]\n"
           "                   [--split-replies] [--busy-band K] [--busy-band-ms N]\n"
           "                   [--carriage-timeout-at-band K] [--ack-one-at-chunk N]\n"
           "                   [--wrong-reply-size CODE] [--wrong-reply-count N]\n"
           "       plotter-sim --help | --version\n"
           "A plotter on TCP: listens on ADDR (127.0.0.0/8 only, default 127.0.0.1), port N\n"
           "(default 5289, 0 picks a free one), prints \"listening on ADDR:PORT\" and writes\n"
           "DIR/job-NNN.png and DIR/job-NNN.json per job; its parameters live in DIR/params.bin.\n";
}

std::optional<uint32_t> ParseLoopbackAddress(const std::string& text)
{
    in_addr a {};
    if (::inet_pton(AF_INET, text.c_str(), &a) != 1)
        return std::nullopt;
    uint32_t value = 0;
    std::memcpy(&value, &a.s_addr, sizeof value);
    if ((value & 0xFF) != 127)
        return std::nullopt;
    return value;
}

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& out, T minimum, T maximum)
{
    T v {};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < minimum || v > maximum)
        return false;
    out = v;
    return true;
}

} // namespace

std::optional<SimOptions> ParseSimOptions(int argc, const char* const* argv, std::string& error, bool& help)
{
    SimOptions o;
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto millis = [&](Millis& out) {
            std::string_view v;
            int64_t n = 0;
            if (!value(v))
                return false;
            if (!ParseNumber<int64_t>(v, n, 0, 86'400'000)) {
                error = std::string(arg) + ": not a number of milliseconds: " + std::string(v);
                return false;
            }
            out = Millis(n);
            return true;
        };
        auto integer = [&](auto& out, auto minimum, auto maximum) {
            std::string_view v;
            if (!value(v))
                return false;
            if (!ParseNumber(v, out, minimum, maximum)) {
                error = std::string(arg) + ": bad number: " + std::string(v);
                return false;
            }
            return true;
        };
        std::string_view v;
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            help = true;
            return std::nullopt;
        } else if (arg == "--listen") {
            ok = value(v);
            if (ok) {
                o.listen = std::string(v);
                if (!ParseLoopbackAddress(o.listen)) {
                    error = "--listen: plotter-sim listens on loopback addresses (127.0.0.0/8) only: " + o.listen;
                    ok = false;
                }
            }
        } else if (arg == "--port") {
            ok = integer(o.port, uint16_t(0), uint16_t(65535));
        } else if (arg == "--out") {
            ok = value(v);
            o.outDir = std::string(v);
        } else if (arg == "--port-file") {
            ok = value(v);
            o.portFile = std::string(v);
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--max-seconds") {
            ok = integer(o.maxSeconds, 0, 86'400 * 365);
        } else if (arg == "--pass-ms") {
            ok = millis(o.timing.pass);
        } else if (arg == "--init-ms") {
            ok = millis(o.timing.init);
        } else if (arg == "--process-ms") {
            ok = millis(o.timing.process);
        } else if (arg == "--finish-ms") {
            ok = millis(o.timing.finish);
        } else if (arg == "--clean-ms") {
            ok = millis(o.timing.clean);
        } else if (arg == "--error-ms") {
            ok = millis(o.timing.error);
        } else if (arg == "--refuse-connections") {
            o.linkFaults.refuseConnections = true;
        } else if (arg == "--close-after-bytes") {
            ok = integer(o.linkFaults.closeAfterBytes, int64_t(0), INT64_MAX);
        } else if (arg == "--delay-ms") {
            ok = millis(o.linkFaults.replyDelay);
        } else if (arg == "--split-replies") {
            o.linkFaults.splitReplies = true;
        } else if (arg == "--busy-band") {
            ok = integer(o.bandFaults.busyBand, int32_t(0), INT32_MAX);
        } else if (arg == "--busy-band-ms") {
            ok = millis(o.bandFaults.busyBandFor);
        } else if (arg == "--carriage-timeout-at-band") {
            ok = integer(o.bandFaults.carriageTimeoutAt, int32_t(0), INT32_MAX);
        } else if (arg == "--ack-one-at-chunk") {
            ok = integer(o.linkFaults.ackOneAtChunk, int64_t(1), INT64_MAX);
        } else if (arg == "--wrong-reply-size") {
            ok = integer(o.linkFaults.wrongReplyCode, 0, 255);
        } else if (arg == "--wrong-reply-count") {
            ok = integer(o.linkFaults.wrongReplyCount, 0, INT32_MAX);
        } else {
            error = "unknown option " + std::string(arg);
            ok = false;
        }
        if (!ok)
            return std::nullopt;
    }
    if (o.outDir.empty()) {
        error = "--out DIR is required";
        return std::nullopt;
    }
    return o;
}

} // namespace brontel::sim
