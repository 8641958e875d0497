// The control socket's requests, send targets, replies and status text.
#include "cli/ControlProtocol.h"

#include "model/JobState.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace brontel;
using namespace brontel::cli;

namespace {

struct RequestCase {
    const char* line;
    bool ok;
    ControlRequest::Kind kind;
    const char* target;
    bool json;
};

void PrintTo(const RequestCase& c, std::ostream* os)
{
    *os << '"' << c.line << '"';
}

class RequestLines : public testing::TestWithParam<RequestCase> {};

} // namespace

TEST_P(RequestLines, ParseAsTheTableSays)
{
    const RequestCase& c = GetParam();
    std::string error;
    const auto r = ParseControlRequest(c.line, error);
    ASSERT_EQ(r.has_value(), c.ok) << c.line;
    if (!c.ok) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(r->kind, c.kind);
    EXPECT_EQ(r->target, c.target);
    EXPECT_EQ(r->json, c.json);
    // What the client writes is what the server reads.
    EXPECT_EQ(FormatControlRequest(*r), std::string(c.line) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Control, RequestLines,
    testing::Values(RequestCase {"status", true, ControlRequest::Kind::Status, "", false},
                    RequestCase {"status json", true, ControlRequest::Kind::Status, "", true},
                    RequestCase {"send pause", true, ControlRequest::Kind::Send, "pause", false},
                    RequestCase {"send 35", true, ControlRequest::Kind::Send, "35", false},
                    // Unknown targets travel; the server says what is wrong with them.
                    RequestCase {"send bogus", true, ControlRequest::Kind::Send, "bogus", false},
                    RequestCase {"", false, {}, "", false},
                    RequestCase {"status xml", false, {}, "", false},
                    RequestCase {"send", false, {}, "", false},
                    RequestCase {"send ", false, {}, "", false},
                    RequestCase {"send two words", false, {}, "", false},
                    RequestCase {"send pause\r", false, {}, "", false},
                    RequestCase {"send \x1b[2J", false, {}, "", false},
                    RequestCase {"STATUS", false, {}, "", false}));

namespace {

struct TargetCase {
    const char* target;
    std::optional<SendAction> action;
};

SendAction Raw(uint8_t code)
{
    return {SendAction::Kind::Raw, code, PanelButton::Start, false};
}
SendAction Click(PanelButton b, bool fanOn = false)
{
    return {SendAction::Kind::Click, 0, b, fanOn};
}
SendAction Press(PanelButton b)
{
    return {SendAction::Kind::Press, 0, b, false};
}

void PrintTo(const TargetCase& c, std::ostream* os)
{
    *os << '"' << c.target << '"';
}

class SendTargets : public testing::TestWithParam<TargetCase> {};

} // namespace

TEST_P(SendTargets, MapToTheirAction)
{
    const TargetCase& c = GetParam();
    std::string error;
    const auto action = ParseSendTarget(c.target, error);
    EXPECT_EQ(action, c.action) << c.target;
    EXPECT_EQ(error.empty(), c.action.has_value()) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Control, SendTargets,
    testing::Values(TargetCase {"1", Raw(1)}, TargetCase {"14", Raw(14)}, TargetCase {"35", Raw(35)},
                    TargetCase {"0", std::nullopt}, TargetCase {"15", std::nullopt}, TargetCase {"34", std::nullopt},
                    TargetCase {"11x", std::nullopt}, TargetCase {"99999999999", std::nullopt},
                    TargetCase {"start", Click(PanelButton::Start)}, TargetCase {"continue", Click(PanelButton::Start)},
                    TargetCase {"pause", Click(PanelButton::Pause)}, TargetCase {"cancel", Click(PanelButton::DeleteJob)},
                    TargetCase {"clean", Click(PanelButton::Clean)}, TargetCase {"fan-on", Click(PanelButton::Fan, true)},
                    TargetCase {"fan-off", Click(PanelButton::Fan, false)},
                    TargetCase {"start-point", Click(PanelButton::SetStartPoint)},
                    TargetCase {"to-start-point", Click(PanelButton::ReturnToStartPoint)},
                    TargetCase {"origin", Click(PanelButton::ReturnToOrigin)},
                    TargetCase {"jog-up", Press(PanelButton::JogUp)}, TargetCase {"jog-down", Press(PanelButton::JogDown)},
                    TargetCase {"jog-left", Press(PanelButton::JogLeft)},
                    TargetCase {"jog-right", Press(PanelButton::JogRight)},
                    TargetCase {"stop", SendAction {SendAction::Kind::Release, 0, PanelButton::JogUp, false}},
                    TargetCase {"Pause", std::nullopt}, TargetCase {"", std::nullopt}));

TEST(ControlReply, RoundTripsAndRejectsWhatIsNoReply)
{
    for (const ControlReply& r : {ControlReply {true, "pause: queued code 11\n"}, ControlReply {false, "x: no\n"},
                                  ControlReply {true, ""}}) {
        EXPECT_EQ(ParseControlReply(FormatControlReply(r)), r);
    }
    EXPECT_EQ(ParseControlReply(""), std::nullopt);
    EXPECT_EQ(ParseControlReply("OK"), std::nullopt);
    EXPECT_EQ(ParseControlReply("okay\n"), std::nullopt);
}

namespace {

StatusReport PlottingReport()
{
    StatusReport r;
    r.panel.online = true;
    r.panel.stateByte = 4;
    r.panel.plotRunning = true;
    r.panel.bandsDone = 1;
    r.panel.bandCount = 3;
    r.panel.xMm = 12.25;
    r.panel.yMm = -3.0;
    r.panel.currentJob = 1;
    r.jobs = {{"/p/a.plt", JOB_DONE, 0}, {"/p/b \"q\".plt", JOB_PRINTING, 2}, {"/p/c.plt", JOB_MANUAL, 1}};
    return r;
}

} // namespace

TEST(StatusText, JsonIsOneObjectWithTheJobsAndThePlotter)
{
    EXPECT_EQ(StatusJson(PlottingReport()),
              "{\"plotter\":{\"online\":true,\"state\":4,\"status\":\"Plotting 33.33%\",\"bandsDone\":1,"
              "\"bandCount\":3,\"xMm\":12.2,\"yMm\":-3.0,\"currentJob\":2},\"jobs\":["
              "{\"index\":1,\"file\":\"/p/a.plt\",\"state\":\"Done\",\"copies\":0},"
              "{\"index\":2,\"file\":\"/p/b \\\"q\\\".plt\",\"state\":\"Printing\",\"copies\":2},"
              "{\"index\":3,\"file\":\"/p/c.plt\",\"state\":\"Manual\",\"copies\":1}]}\n");
}

TEST(StatusText, JsonOfAnOfflineCentreWithoutJobsHasNulls)
{
    StatusReport r;
    EXPECT_EQ(StatusJson(r), "{\"plotter\":{\"online\":false,\"state\":255,\"status\":\"Offline...\",\"bandsDone\":0,"
                             "\"bandCount\":0,\"xMm\":null,\"yMm\":null,\"currentJob\":null},\"jobs\":[]}\n");
}

TEST(StatusText, JsonStringsStayValidForAnyFileName)
{
    StatusReport r;
    r.jobs = {{std::string("/p/\x01\ttab\\\xff.plt"), JOB_AUTO, 1}};
    const std::string json = StatusJson(r);
    EXPECT_NE(json.find("\"file\":\"/p/\\u0001\\ttab\\\\\xef\xbf\xbd.plt\""), std::string::npos) << json;
}

TEST(StatusText, LinesShowThePlotterThenEachJob)
{
    EXPECT_EQ(StatusLines(PlottingReport()),
              "plotter: online, state 4 (Plotting 33.33%), bands 1/3, at X 12.2 mm Y -3.0 mm, job 2\n"
              "1  Done  0 copies  /p/a.plt\n"
              "2  Printing  2 copies  /p/b \"q\".plt\n"
              "3  Manual  1 copy  /p/c.plt\n");
    EXPECT_EQ(StatusLines(StatusReport {}), "plotter: offline, state 255 (Offline...)\nno jobs\n");
}
