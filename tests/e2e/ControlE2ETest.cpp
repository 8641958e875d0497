// brontel-cli send and status against a running serve, the program
// directory's single-instance rule, and --set fields of the plotter's record
// through a whole plot. Everything on loopback against plotter-sim.
#include "E2EFixture.h"
#include "MiniJson.h"

#include "model/TaskFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <regex>
#include <sys/stat.h>

using namespace brontel;
using namespace brontel::test;

namespace {


class ControlE2E : public E2E {
protected:
    std::unique_ptr<Process> StartServe()
    {
        const std::vector<std::string> args {"--set", "AutoDelFinish=0", "serve", "--tcp", tcp, "--max-seconds", "120"};
        return std::make_unique<Process>(kCli, Cli(args), path("serve.out"), path("serve.err"));
    }

    // `status --json`, parsed; null when it failed or did not parse.
    std::optional<JsonValue> Status()
    {
        const CliRun r = RunCli({"status", "--json"}, 20s);
        lastStatus = r.out + r.err;
        if (r.status != 0)
            return std::nullopt;
        return JsonReader::Parse(r.out);
    }

    // Polls `status --json` until `pred` holds; bounded in count and time.
    bool WaitForStatus(const std::function<bool(const JsonValue&)>& pred)
    {
        for (int i = 0; i < 150; ++i) {
            const auto s = Status();
            if (s && pred(*s))
                return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    static int PlotterState(const JsonValue& s)
    {
        const JsonValue* p = s.Get("plotter");
        const JsonValue* st = p ? p->Get("state") : nullptr;
        return st ? static_cast<int>(st->number) : -1;
    }

    static std::string JobState(const JsonValue& s, size_t index)
    {
        const JsonValue* jobs = s.Get("jobs");
        if (!jobs || jobs->items.size() <= index)
            return {};
        const JsonValue* st = jobs->items[index].Get("state");
        return st ? st->text : std::string();
    }

    std::string lastStatus;
};

} // namespace

TEST_F(ControlE2E, SendPausesContinuesAndCancelsAJobWhileStatusFollowsIt)
{
    // Two metres of paper: the job is still plotting, however loaded the
    // machine, when the commands arrive (the test cancels it).
    const std::string longPlot = path("long.plt");
    {
        std::ofstream(longPlot) << "IN;SP1;PU0,0;PD80000,0,80000,4000,0,4000,0,0;";
    }
    ASSERT_EQ(RunCli({"task", longPlot, "-o", home() + "/" + kAutoTaskFileName}).status, 0);
    auto serve = StartServe();
    ASSERT_TRUE(WaitForText(path("serve.out"), "Plotting ", 30s)) << ReadText(path("serve.out")) << ReadText(path("serve.err"));

    const auto s = Status();
    ASSERT_TRUE(s) << lastStatus;
    const JsonValue* plotter = s->Get("plotter");
    ASSERT_TRUE(plotter && plotter->Get("online") && plotter->Get("currentJob") && plotter->Get("bandCount")) << lastStatus;
    EXPECT_TRUE(plotter->Get("online")->boolean);
    EXPECT_EQ(plotter->Get("currentJob")->number, 1);
    EXPECT_GT(plotter->Get("bandCount")->number, 1);
    ASSERT_EQ(s->Get("jobs")->items.size(), 1u) << lastStatus;
    const JsonValue& job = s->Get("jobs")->items[0];
    EXPECT_EQ(job.Get("index")->number, 1);
    EXPECT_EQ(job.Get("file")->text, longPlot);
    EXPECT_EQ(job.Get("state")->text, "Printing");
    EXPECT_EQ(job.Get("copies")->number, 1);

    CliRun r = RunCli({"send", "pause"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "pause: queued code 11\n");
    ASSERT_TRUE(WaitForStatus([](const JsonValue& v) { return PlotterState(v) == 6; })) << lastStatus;

    // A button that is not enabled in this state queues nothing.
    r = RunCli({"send", "pause"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("pause: not allowed while the plotter is Paused..."), std::string::npos) << r.err;

    r = RunCli({"send", "continue"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("queued code 12"), std::string::npos) << r.out;
    ASSERT_TRUE(WaitForStatus([](const JsonValue& v) { return PlotterState(v) == 4; })) << lastStatus;

    ASSERT_EQ(RunCli({"send", "pause"}).status, 0);
    ASSERT_TRUE(WaitForStatus([](const JsonValue& v) { return PlotterState(v) == 6; })) << lastStatus;
    r = RunCli({"send", "cancel"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "cancel: queued code 13\n");
    ASSERT_TRUE(WaitForStatus([](const JsonValue& v) { return PlotterState(v) == 1 && JobState(v, 0) == "Manual"; }))
        << lastStatus;

    r = RunCli({"status"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("plotter: online, state 1 (Ready)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1  Manual  1 copy  " + longPlot), std::string::npos) << r.out;

    serve->Signal(SIGTERM);
    ASSERT_EQ(serve->Wait(20s), 0) << ReadText(path("serve.err"));
    sim->Signal(SIGTERM);
    ASSERT_EQ(sim->Wait(10s), 0);
    EXPECT_NE(ReadText(path("sim/job-001.json")).find("\"ended\": \"cancelled\""), std::string::npos);
}

TEST_F(ControlE2E, OneServePerProgramDirectoryOnAnOwnerOnlySocket)
{
    CliRun r = RunCli({"send", "pause"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "brontel-cli: no brontel-cli serve is running in " + home() + "/\n");
    r = RunCli({"send", "15"});
    EXPECT_EQ(r.status, 2) << r.err;

    auto serve = StartServe();
    const std::string socket = home() + "/brontel.sock";
    ASSERT_TRUE(WaitForStatus([](const JsonValue&) { return true; })) << lastStatus << ReadText(path("serve.err"));
    struct stat st {};
    ASSERT_EQ(::lstat(socket.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const std::regex refused("brontel-cli: another Brontel is already running on " + home()
                             + "/ \\(lock held by pid [0-9]+\\)\n");
    r = RunCli({"serve", "--tcp", tcp, "--max-seconds", "10"}, 20s);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(std::regex_match(r.err, refused)) << r.err;
    // plot would drive the same plotter: refused the same way.
    r = RunCli({"plot", kPlot10, "--tcp", tcp, "--max-seconds", "10"}, 20s);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(std::regex_match(r.err, refused)) << r.err;
    // The first serve still answers.
    EXPECT_TRUE(Status()) << lastStatus;

    serve->Signal(SIGTERM);
    ASSERT_EQ(serve->Wait(20s), 0) << ReadText(path("serve.err"));
    EXPECT_FALSE(std::filesystem::exists(socket));
}

TEST_F(ControlE2E, RecordFieldsSetOnTheCommandLineHoldThroughThePlot)
{
    const std::vector<std::string> set {"--set", "byLineWidth=3", "--set", "byHeadSelect=1"};
    auto bands = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"render", kPlot20, "--bands"});
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        const auto v = JsonReader::Parse(r.out);
        return v && v->Get("bands") ? static_cast<int>(v->Get("bands")->number) : -1;
    };
    const int plain = bands({});
    const int withSet = bands(set);
    ASSERT_GT(withSet, 0);
    // Otherwise the comparison below could not tell whether they held.
    ASSERT_NE(plain, withSet);

    std::vector<std::string> plot = set;
    plot.insert(plot.end(), {"plot", kPlot20, "--tcp", tcp, "--max-seconds", "60"});
    const CliRun r = RunCli(plot);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    sim->Signal(SIGTERM);
    ASSERT_EQ(sim->Wait(10s), 0);
    const auto job = JsonReader::Parse(ReadText(path("sim/job-001.json")));
    ASSERT_TRUE(job && job->Get("bands") && job->Get("bandsPrinted"));
    EXPECT_EQ(job->Get("bands")->number, withSet);
    EXPECT_EQ(job->Get("bandsPrinted")->number, withSet);
}
