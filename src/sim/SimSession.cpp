#include "SimSession.h"

#include <cstdio>
#include <string>

namespace brontel::sim {

SimSession::SimSession(PlotterModel& model, const LinkFaults& faults, FaultCounters& counters, std::ostream* log)
    : m_model(model), m_faults(faults), m_counters(counters), m_log(log)
{
}

void SimSession::ConnectionLost()
{
    if (m_model.AwaitingRaster())
        m_model.AbandonRaster();
    m_input.clear();
}

bool SimSession::Feed(std::span<const uint8_t> bytes, PlotterModel::Time now, const ReplyFn& reply)
{
    m_input.insert(m_input.end(), bytes.begin(), bytes.end());
    size_t at = 0;  // consumed so far; the buffer is compacted once at the end
    bool keep = true;
    while (keep) {
        const std::span<const uint8_t> rest(m_input.data() + at, m_input.size() - at);
        if (m_model.AwaitingRaster()) {
            // Every band stream begins with its zero lead-in rows, so its first
            // byte is 0 while a frame's first byte (its length) never is: a
            // frame here means the program will not send this band now.
            if (!m_model.RasterStarted() && !rest.empty() && rest[0] != 0) {
                m_model.AbandonRaster();
            } else {
                if (rest.size() < wire::kRasterChunkBytes)
                    break;
                uint8_t ack = m_model.HandleRasterChunk(rest.first(wire::kRasterChunkBytes), now);
                at += wire::kRasterChunkBytes;
                if (++m_counters.chunks == m_faults.ackOneAtChunk) {
                    ack = 1;
                    m_model.AbandonRaster();
                    if (m_log)
                        *m_log << "plotter-sim: fault: chunk " << m_counters.chunks << " acknowledged with 1\n";
                }
                keep = reply({ack});
                continue;
            }
        }
        wire::Frame frame;
        const wire::FrameParse parsed = wire::ParseFrame(rest, frame);
        if (parsed != wire::FrameParse::Complete) {
            if (parsed == wire::FrameParse::Malformed) {
                if (m_log)
                    *m_log << "plotter-sim: not a command frame (length byte " << int(rest[0]) << "); closing\n";
                keep = false;
            }
            break;
        }
        at += frame.Size();
        auto answer = m_model.HandleCommand(frame, now);
        if (frame.code == m_faults.wrongReplyCode
            && (m_faults.wrongReplyCount == 0 || m_counters.wrongReplies < m_faults.wrongReplyCount)) {
            ++m_counters.wrongReplies;
            answer.push_back(0);
        }
        Log(frame, answer);
        keep = reply(std::move(answer));
    }
    m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(at));
    return keep;
}

void SimSession::Log(const wire::Frame& frame, const std::vector<uint8_t>& reply) const
{
    if (!m_log)
        return;
    std::string line = "plotter-sim: cmd " + std::to_string(frame.code);
    char hex[4];
    if (!frame.data.empty()) {
        line += " [";
        for (size_t i = 0; i < frame.data.size(); ++i) {
            std::snprintf(hex, sizeof hex, i ? " %02X" : "%02X", frame.data[i]);
            line += hex;
            if (i == 15 && frame.data.size() > 16) {
                line += " ...";
                break;
            }
        }
        line += "]";
    }
    line += " ->";
    for (size_t i = 0; i < reply.size() && i < 16; ++i) {
        std::snprintf(hex, sizeof hex, " %02X", reply[i]);
        line += hex;
    }
    if (reply.size() > 16)
        line += " ...";
    *m_log << line << "\n" << std::flush;
}

} // namespace brontel::sim
