#include "link/PlotterCommands.h"

#include <array>

namespace brontel {

int Execute(IPlotterLink& link, const PlotterRequest& request, std::span<uint8_t> reply)
{
    switch (request.operation) {
    case LinkOperation::Command:
        return link.SendCommand(request.code);
    case LinkOperation::CommandData:
        return link.SendCommandData(request.code, request.Data());
    case LinkOperation::Query:
        if (reply.size() < request.replySize)
            return -1;
        return link.SendQuery(request.code, request.Data(), reply.first(request.replySize));
    }
    return -1;
}

int PollStatus(IPlotterLink& link)
{
    return Execute(link, StatusPollRequest());
}

int SendPanelCommand(IPlotterLink& link, uint8_t code)
{
    const auto request = PanelCommandRequest(code);
    return request ? Execute(link, *request) : -1;
}

int ReadPosition(IPlotterLink& link, PlotterPosition& pos)
{
    std::array<uint8_t, kPositionReplySize> reply {};
    const int rc = Execute(link, ReadPositionRequest(), reply);
    if (rc != 0)
        return rc;
    const auto decoded = DecodePosition(reply);
    if (!decoded)
        return -1;
    pos = *decoded;
    return 0;
}

int ReadParameters(IPlotterLink& link, MachineParams& mp)
{
    std::array<uint8_t, kMachineParamsWireSize> reply {};
    const int rc = Execute(link, ReadParamsRequest(), reply);
    if (rc != 0)
        return rc;
    return DecodeParams(reply, mp) ? 0 : -1;
}

int StartJob(IPlotterLink& link, int32_t rowsPerBand, int32_t bandCount)
{
    return Execute(link, StartJobRequest(rowsPerBand, bandCount));
}

int WriteParameters(IPlotterLink& link, const MachineParams& mp)
{
    return Execute(link, WriteParamsRequest(mp));
}

int QueryBand(IPlotterLink& link, int32_t band, BandStatus& status)
{
    std::array<uint8_t, kBandQueryReplySize> reply {};
    const int rc = Execute(link, BandQueryRequest(band), reply);
    if (rc != 0)
        return rc;
    const auto decoded = DecodeBandStatus(reply);
    if (!decoded)
        return -1;
    status = *decoded;
    return 0;
}

int ConfirmBand(IPlotterLink& link, int32_t band)
{
    std::array<uint8_t, kBandSentReplySize> reply {};
    return Execute(link, BandSentRequest(band), reply);
}

} // namespace brontel
