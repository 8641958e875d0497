#pragma once
// What travels over the control socket between `brontel-cli send|status`
// and a running `serve`: one request line, one reply, then the server
// closes. Only values and text here, no sockets and no centre, so the
// parsing and the formatting are checked on their own.
//
// Request:  "send CODE|NAME\n" | "status\n" | "status json\n"
// Reply:    "OK\n" or "FAIL\n", then the text to show (any number of lines).
#include "centre/PanelRules.h"
#include "centre/PanelStatus.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brontel::cli {

// A request line longer than this (its '\n' included) is refused unread.
inline constexpr size_t kMaxRequestBytes = 256;

struct ControlRequest {
    enum class Kind { Send, Status };
    Kind kind = Kind::Status;
    std::string target;  // Send: the code or name as given
    bool json = false;   // Status: one JSON object instead of lines

    bool operator==(const ControlRequest&) const = default;
};

// `line` without its '\n'. Empty with `error` set when it is not a request.
std::optional<ControlRequest> ParseControlRequest(std::string_view line, std::string& error);
// The line for `request`, '\n' included.
std::string FormatControlRequest(const ControlRequest& request);

// What a `send` target asks of the centre.
struct SendAction {
    enum class Kind {
        Raw,      // the code as it is, into the command queue
        Click,    // a panel button's click, under the panel's rules
        Press,    // a jog button held down: the jog runs until a release
        Release,  // a button let go: the jog stop
    };
    Kind kind = Kind::Raw;
    uint8_t code = 0;                          // Raw
    PanelButton button = PanelButton::Start;   // Click, Press
    bool fanOn = false;                        // Click on the fan button

    bool operator==(const SendAction&) const = default;
};

// "1".."14", "35", or a name (start, continue, pause, cancel, clean, fan-on,
// fan-off, start-point, to-start-point, origin, jog-up, jog-down, jog-left,
// jog-right, stop). Empty with `error` set otherwise.
std::optional<SendAction> ParseSendTarget(std::string_view target, std::string& error);
// The names ParseSendTarget knows, for the usage text.
const char* SendTargetNames();

struct ControlReply {
    bool ok = false;
    std::string text;  // ends in '\n' when not empty

    bool operator==(const ControlReply&) const = default;
};

std::string FormatControlReply(const ControlReply& reply);
// Empty when `bytes` is not a whole reply.
std::optional<ControlReply> ParseControlReply(std::string_view bytes);

// The job list and the plotter as `status` shows them.
struct StatusJob {
    std::string file;
    int state = 0;   // JOB_MANUAL .. JOB_DONE
    int copies = 0;
};

struct StatusReport {
    PanelSnapshot panel;  // position only when one was ever read
    std::vector<StatusJob> jobs;
};

// "Manual", "Auto", "Printing", "Done" ("state N" for anything else).
std::string JobStateName(int state);
// One JSON object on one line, '\n' at the end.
std::string StatusJson(const StatusReport& report);
// Lines for a person: the plotter first, then one line per job.
std::string StatusLines(const StatusReport& report);

} // namespace brontel::cli
