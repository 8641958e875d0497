#include "cli/ControlService.h"

#include "settings/Language.h"

namespace brontel::cli {

namespace {

std::string StateWords(const PanelSnapshot& snapshot)
{
    const std::string text = StatusText(snapshot, kLangEnglish);
    return text.empty() ? "in state " + std::to_string(snapshot.stateByte) : text;
}

ControlReply Done(const std::string& target, const std::string& what)
{
    return {true, target + ": " + what + "\n"};
}

ControlReply Refused(const std::string& target, const std::string& why)
{
    return {false, target + ": " + why + "\n"};
}

const char kQueueFull[] = "nothing queued: five commands already wait for the plotter";

std::string Queued(uint8_t code)
{
    return "queued code " + std::to_string(code);
}

// Start works on the job list unless a paused plot is to be resumed; the
// reply says which of its rules applied.
ControlReply ClickStart(const std::string& target, PlotCentre& centre, const PanelSnapshot& before)
{
    const bool resume = before.plotRunning && before.State() == state::Paused;
    std::vector<int> states;
    for (const auto& page : centre.Doc().Pages())
        states.push_back(page->m_nState);
    if (centre.ClickButton(PanelButton::Start))
    {
        if (resume)
            return Done(target, Queued(12) + ", the paused job resumes");
        const auto& pages = centre.Doc().Pages();
        for (size_t i = 0; i < pages.size() && i < states.size(); ++i)
            if (pages[i]->m_nState != states[i])
                return Done(target, "job " + std::to_string(i + 1) + " " + pages[i]->m_strFile + " is Auto now");
        return Done(target, "done");
    }
    if (resume)
        return Refused(target, kQueueFull);
    if (before.plotRunning)
        return Refused(target, "a job is being plotted and the plotter is " + StateWords(before));
    for (int s : states)
        if (s == JOB_AUTO)
            return Refused(target, "nothing to do: an Auto job already waits to start");
    return Refused(target, "nothing to do: no Manual job in the list");
}

ControlReply Send(const std::string& target, PlotCentre& centre)
{
    std::string error;
    const auto action = ParseSendTarget(target, error);
    if (!action)
        return Refused(target, error);
    const PanelSnapshot snapshot = centre.Snapshot();
    switch (action->kind) {
    case SendAction::Kind::Raw:
        if (centre.QueueCommand(action->code) != 0)
            return Refused(target, kQueueFull);
        return Done(target, Queued(action->code));
    case SendAction::Kind::Release: {
        const auto codes = centre.ReleaseButton(action->button);
        if (codes.empty())
            return Refused(target, kQueueFull);
        return Done(target, Queued(codes.front()));
    }
    case SendAction::Kind::Press:
    case SendAction::Kind::Click:
        break;
    }
    // A disabled panel button takes no input; the same holds here.
    if (!ButtonEnabled(action->button, snapshot))
        return Refused(target, "not allowed while the plotter is " + StateWords(snapshot));
    if (action->kind == SendAction::Kind::Press) {
        const auto codes = centre.PressButton(action->button);
        if (codes.empty())
            return Refused(target, kQueueFull);
        return Done(target, Queued(codes.front()) + "; the jog runs until 'stop'");
    }
    if (action->button == PanelButton::Start)
        return ClickStart(target, centre, snapshot);
    const auto code = ClickCommand(action->button, snapshot, action->fanOn);
    if (!code)
        return Refused(target, "not allowed while the plotter is " + StateWords(snapshot));
    if (!centre.ClickButton(action->button, action->fanOn))
        return Refused(target, kQueueFull);
    return Done(target, Queued(*code));
}

} // namespace

StatusReport BuildStatusReport(PlotCentre& centre)
{
    StatusReport report;
    report.panel = centre.Snapshot();
    for (const auto& page : centre.Doc().Pages())
        report.jobs.push_back({page->m_strFile, page->m_nState, page->m_nCopies});
    return report;
}

ControlReply AnswerControlRequest(const ControlRequest& request, PlotCentre& centre)
{
    if (request.kind == ControlRequest::Kind::Send)
        return Send(request.target, centre);
    const StatusReport report = BuildStatusReport(centre);
    return {true, request.json ? StatusJson(report) : StatusLines(report)};
}

} // namespace brontel::cli
