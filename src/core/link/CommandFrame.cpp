#include "link/CommandFrame.h"

#include <algorithm>

namespace brontel {

std::optional<CommandFrame> BuildFrame(uint8_t code, std::span<const uint8_t> data)
{
    if (data.size() > kMaxFrameData)
        return std::nullopt;
    CommandFrame frame;
    frame.size = data.size() + 2;
    frame.bytes[0] = static_cast<uint8_t>(frame.size);
    frame.bytes[1] = code;
    std::copy(data.begin(), data.end(), frame.bytes.begin() + 2);
    return frame;
}

std::optional<CommandFrame> ParseFrame(std::span<const uint8_t> bytes, bool& needMore)
{
    needMore = false;
    if (bytes.empty()) {
        needMore = true;
        return std::nullopt;
    }
    const size_t length = bytes[0];
    if (length < 2 || length > kFrameCapacity)
        return std::nullopt;
    if (bytes.size() < length) {
        needMore = true;
        return std::nullopt;
    }
    CommandFrame frame;
    frame.size = length;
    std::copy_n(bytes.begin(), length, frame.bytes.begin());
    return frame;
}

} // namespace brontel
