#include "Frames.h"

namespace brontel::sim::wire {

void PutInt32(uint8_t* at, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t GetInt32(const uint8_t* at)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t {at[i]} << (8 * i);
    return static_cast<int32_t>(u);
}

FrameParse ParseFrame(std::span<const uint8_t> bytes, Frame& out)
{
    if (bytes.empty())
        return FrameParse::NeedMore;
    const size_t length = bytes[0];
    if (length < 2 || length > kMaxFrameBytes)
        return FrameParse::Malformed;
    if (bytes.size() < length)
        return FrameParse::NeedMore;
    out.code = bytes[1];
    out.data.assign(bytes.begin() + 2, bytes.begin() + static_cast<std::ptrdiff_t>(length));
    return FrameParse::Complete;
}

std::vector<uint8_t> BuildFrame(uint8_t code, std::span<const uint8_t> data)
{
    std::vector<uint8_t> frame;
    frame.reserve(data.size() + 2);
    frame.push_back(static_cast<uint8_t>(data.size() + 2));
    frame.push_back(code);
    frame.insert(frame.end(), data.begin(), data.end());
    return frame;
}

std::optional<int32_t> ParseBandIndex(std::span<const uint8_t> data)
{
    if (data.size() != 4)
        return std::nullopt;
    return GetInt32(data.data());
}

std::optional<JobSize> ParseStartJob(std::span<const uint8_t> data)
{
    if (data.size() != 8)
        return std::nullopt;
    return JobSize {GetInt32(data.data()), GetInt32(data.data() + 4)};
}

std::array<uint8_t, 8> PositionReply(int32_t feed, int32_t carriage)
{
    std::array<uint8_t, 8> reply {};
    PutInt32(reply.data(), feed);
    PutInt32(reply.data() + 4, carriage);
    return reply;
}

std::array<uint8_t, 6> BandQueryReply(uint8_t state, bool busy, int32_t bandsDone)
{
    std::array<uint8_t, 6> reply {};
    reply[0] = state;
    reply[1] = busy ? 1 : 0;
    PutInt32(reply.data() + 2, bandsDone);
    return reply;
}

} // namespace brontel::sim::wire
