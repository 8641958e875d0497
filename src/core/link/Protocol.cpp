#include "link/Protocol.h"

#include <cstring>

namespace brontel {

namespace {

void PutInt32(uint8_t* out, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    out[0] = static_cast<uint8_t>(u);
    out[1] = static_cast<uint8_t>(u >> 8);
    out[2] = static_cast<uint8_t>(u >> 16);
    out[3] = static_cast<uint8_t>(u >> 24);
}

int32_t GetInt32(const uint8_t* in)
{
    const uint32_t u = uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
    return static_cast<int32_t>(u);
}

PlotterRequest Request(LinkOperation op, uint8_t code, size_t replySize)
{
    PlotterRequest r;
    r.operation = op;
    r.code = code;
    r.replySize = replySize;
    return r;
}

PlotterRequest BandRequest(uint8_t code, int32_t band, size_t replySize)
{
    PlotterRequest r = Request(LinkOperation::Query, code, replySize);
    PutInt32(r.data.data(), band);
    r.dataSize = 4;
    return r;
}

} // namespace

CommandFrame PlotterRequest::Frame() const
{
    return *BuildFrame(code, Data());
}

PlotterRequest StatusPollRequest()
{
    return Request(LinkOperation::Command, cmd::StatusPoll, 1);
}

std::optional<PlotterRequest> PanelCommandRequest(uint8_t code)
{
    if (!IsPanelCommand(code))
        return std::nullopt;
    return Request(LinkOperation::Command, code, 1);
}

PlotterRequest ReadPositionRequest()
{
    PlotterRequest r = Request(LinkOperation::Query, cmd::ReadPosition, kPositionReplySize);
    r.data[0] = kReadPositionSelector;
    r.dataSize = 1;
    return r;
}

PlotterRequest ReadParamsRequest()
{
    PlotterRequest r = Request(LinkOperation::Query, cmd::ReadParams, kMachineParamsWireSize);
    r.data[0] = static_cast<uint8_t>(kMachineParamsWireSize);  // the plotter is told the reply size
    r.dataSize = 1;
    return r;
}

PlotterRequest StartJobRequest(int32_t rowsPerBand, int32_t bandCount)
{
    PlotterRequest r = Request(LinkOperation::CommandData, cmd::StartJob, 1);
    PutInt32(r.data.data(), rowsPerBand);
    PutInt32(r.data.data() + 4, bandCount);
    r.dataSize = 8;
    return r;
}

PlotterRequest WriteParamsRequest(const MachineParams& mp)
{
    PlotterRequest r = Request(LinkOperation::CommandData, cmd::WriteParams, 1);
    const auto wire = ToWire(mp);
    std::memcpy(r.data.data(), wire.data(), wire.size());
    r.dataSize = wire.size();
    return r;
}

PlotterRequest BandQueryRequest(int32_t band)
{
    return BandRequest(cmd::BandQuery, band, kBandQueryReplySize);
}

PlotterRequest BandSentRequest(int32_t band)
{
    return BandRequest(cmd::BandSent, band, kBandSentReplySize);
}

std::optional<PlotterPosition> DecodePosition(std::span<const uint8_t> reply)
{
    if (reply.size() != kPositionReplySize)
        return std::nullopt;
    return PlotterPosition {GetInt32(reply.data()), GetInt32(reply.data() + 4)};
}

std::optional<BandStatus> DecodeBandStatus(std::span<const uint8_t> reply)
{
    if (reply.size() != kBandQueryReplySize)
        return std::nullopt;
    return BandStatus {reply[0], reply[1], GetInt32(reply.data() + 2)};
}

bool DecodeParams(std::span<const uint8_t> reply, MachineParams& mp)
{
    return reply.size() == kMachineParamsWireSize && FromWire(reply, mp);
}

std::optional<JobGeometry> DecodeStartJob(std::span<const uint8_t> data)
{
    if (data.size() != 8)
        return std::nullopt;
    return JobGeometry {GetInt32(data.data()), GetInt32(data.data() + 4)};
}

std::optional<int32_t> DecodeBandIndex(std::span<const uint8_t> data)
{
    if (data.size() != 4)
        return std::nullopt;
    return GetInt32(data.data());
}

std::array<uint8_t, kPositionReplySize> EncodePosition(const PlotterPosition& pos)
{
    std::array<uint8_t, kPositionReplySize> out {};
    PutInt32(out.data(), pos.feed);
    PutInt32(out.data() + 4, pos.carriage);
    return out;
}

std::array<uint8_t, kBandQueryReplySize> EncodeBandStatus(const BandStatus& status)
{
    std::array<uint8_t, kBandQueryReplySize> out {};
    out[0] = status.state;
    out[1] = status.busy;
    PutInt32(out.data() + 2, status.bandsDone);
    return out;
}

} // namespace brontel
