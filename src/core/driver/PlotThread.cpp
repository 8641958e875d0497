#include "driver/EngineThreads.h"

#include "driver/EngineTexts.h"
#include "driver/HeadPosition.h"
#include "driver/QueuedCommand.h"
#include "link/PlotterCommands.h"
#include "raster/BandCompression.h"

#include <optional>
#include <span>

namespace brontel {

namespace {

using namespace std::chrono_literals;

// Failed band queries and band confirmations a job survives, counted over
// the whole job; one more ends it with "Send command error".
constexpr int kMaxSendFailures = 1000;

enum class PlotEnd {
    Normal,     // every band sent and the plotter done with them
    Abnormal,   // the plotter gave the job up (ready again, or a carriage time-out)
    SendError,  // the link failed too often
    Closing,    // the program is closing: end quietly, the frame is going away
};

class PlotJob {
public:
    PlotJob(const EngineEnv& env, CBandRaster& raster) : m_env(env), m_raster(raster) {}

    PlotEnd Run()
    {
        m_env.state.nBandsDone = 0;
        if (const auto end = WaitForPlotting())
            return *end;
        if (const auto end = SendBands())
            return *end;
        return WaitForFinish();
    }

private:
    bool Pause(std::chrono::milliseconds pause) { return m_env.sleeper.Sleep(pause) && !m_env.Closing(); }
    uint8_t Status() const { return m_env.state.byLastStatus.load(); }

    // The plotter goes from processing the start to plotting; it never gives
    // up waiting unless the plotter is ready again (the job was refused).
    std::optional<PlotEnd> WaitForPlotting()
    {
        while (Status() != state::Plotting) {
            if (!Pause(10ms))
                return PlotEnd::Closing;
            PollStatus(m_env.link);
            if (Status() == state::Ready)
                return PlotEnd::Abnormal;
        }
        return std::nullopt;
    }

    // A failed query or confirmation is retried until the job has had too many.
    std::optional<PlotEnd> CountFailure()
    {
        if (!Pause(100ms))
            return PlotEnd::Closing;
        if (m_failures > kMaxSendFailures)
            return PlotEnd::SendError;
        ++m_failures;
        return std::nullopt;
    }

    std::optional<PlotEnd> SendBands()
    {
        const int count = m_raster.BandCount();
        int band = 0;
        while (band < count) {
            if (m_env.Closing())
                return PlotEnd::Closing;
            // Pause, continue and cancel reach the plotter between bands.
            if (const auto code = m_env.state.commands.Take()) {
                SendQueuedCommand(m_env, *code, StartPointReport::Silent);
                if (!Pause(1ms))
                    return PlotEnd::Closing;
                continue;
            }
            BandStatus status;
            if (QueryBand(m_env.link, band, status) != 0) {
                if (const auto end = CountFailure())
                    return end;
                continue;
            }
            m_env.state.byLastStatus = status.state;
            m_env.state.nBandsDone = status.bandsDone;
            if (status.state == state::Ready || status.state == state::CarriageTimeout)
                return PlotEnd::Abnormal;
            if (!Pause(100ms))
                return PlotEnd::Closing;
            if (status.busy != 0) {
                ReadHeadPosition(m_env);
                if (!Pause(100ms))
                    return PlotEnd::Closing;
                continue;
            }
            // The job start refused jobs whose bands do not fit the buffers,
            // so this cannot fail; if it did, no retry could mend it.
            if (m_raster.BuildBand(band) != 0)
                return PlotEnd::Abnormal;
            const int length = m_raster.CompressBand();
            if (!Pause(100ms))
                return PlotEnd::Closing;
            const std::span<const uint8_t> buffer(m_raster.CompressedBand(), PaddedLength(static_cast<size_t>(length)));
            if (m_env.link.SendRasterData(buffer, length) != length)
                continue;  // the same band again, after a new query
            if (!Pause(100ms))
                return PlotEnd::Closing;
            if (ConfirmBand(m_env.link, band) == 0) {
                ++band;
                continue;
            }
            if (const auto end = CountFailure())
                return end;
        }
        return std::nullopt;
    }

    PlotEnd WaitForFinish()
    {
        while (Status() == state::Plotting || Status() == state::Paused) {
            if (!Pause(10ms))
                return PlotEnd::Closing;
            PollStatus(m_env.link);
            if (Status() == state::Ready)
                break;
        }
        return PlotEnd::Normal;
    }

    const EngineEnv& m_env;
    CBandRaster& m_raster;
    int m_failures = 0;
};

} // namespace

void RunPlotThread(const EngineEnv& env, CBandRaster& raster)
{
    switch (PlotJob(env, raster).Run()) {
    case PlotEnd::Normal:
        env.frame.Send(WM_PLOT_DONE, 1);
        return;
    case PlotEnd::SendError:
        // Shown on this thread: only the plot waits for the operator.
        env.notifier.Error(kEngineMessageTitle, SendCommandErrorText());
        env.frame.Send(WM_PLOT_DONE, 2);
        return;
    case PlotEnd::Abnormal:
        env.frame.Send(WM_PLOT_DONE, 2);
        return;
    case PlotEnd::Closing:
        // The job list is being saved as it is; the frame will not handle
        // the end of this plot any more.
        return;
    }
}

} // namespace brontel
