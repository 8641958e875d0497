// plotter-sim as a program: its command line, its port report, its signals.
#include "SimTestSupport.h"

#include "link/CMyEth.h"
#include "link/PlotterCommands.h"
#include "../link/TestHost.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace brontel;
using namespace brontel::test;
using namespace std::chrono_literals;

namespace {

const std::string kSim = std::string(BRONTEL_BIN_DIR) + "/plotter-sim";

class SimProcess {
public:
    SimProcess(std::vector<std::string> args, const std::string& errFile)
    {
        args.insert(args.begin(), kSim);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&m_pid, kSim.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~SimProcess()
    {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    pid_t Pid() const { return m_pid; }
    // The exit status within the time-out, or -1.
    int Wait(std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            int st = 0;
            if (::waitpid(m_pid, &st, WNOHANG) == m_pid) {
                m_reaped = true;
                return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
};

uint16_t WaitForPortFile(const std::string& path)
{
    for (int i = 0; i < 500; ++i) {
        const std::string text = ReadText(path);
        if (!text.empty() && text.back() == '\n')
            return static_cast<uint16_t>(std::stoi(text));
        std::this_thread::sleep_for(10ms);
    }
    return 0;
}

TEST(SimProcess, ReportsItsPortServesAndStopsOnSigterm)
{
    TempDir dir;
    const std::string portFile = dir.Path() + "/port";
    SimProcess sim({"--port", "0", "--out", dir.Path(), "--port-file", portFile, "--init-ms", "0", "--max-seconds", "30",
                    "--verbose"},
                   dir.Path() + "/err.txt");
    ASSERT_GT(sim.Pid(), 0);
    const uint16_t port = WaitForPortFile(portFile);
    ASSERT_NE(port, 0);

    TestHost host;
    std::atomic<uint8_t> status {0};
    CMyEth eth(host, status, EthOptions {port, 1000ms, 2000ms});
    ASSERT_EQ(PollStatus(eth), 0);
    EXPECT_EQ(status, state::Ready);
    ASSERT_EQ(StartJob(eth, 100, 2), 0);
    eth.Close();

    ::kill(sim.Pid(), SIGTERM);
    EXPECT_EQ(sim.Wait(5s), 0);
    EXPECT_NE(ReadText(dir.Path() + "/err.txt").find("plotter-sim: cmd 15 -> 01"), std::string::npos);
    // The job cut short by the stop is reported as such.
    EXPECT_NE(ReadText(dir.Path() + "/job-001.json").find("\"ended\": \"interrupted\""), std::string::npos);
}

TEST(SimProcess, StopsByItselfAfterMaxSeconds)
{
    TempDir dir;
    SimProcess sim({"--port", "0", "--out", dir.Path(), "--max-seconds", "1"}, dir.Path() + "/err.txt");
    EXPECT_EQ(sim.Wait(5s), 0);
}

TEST(SimProcess, ListensOnLoopbackOnly)
{
    TempDir dir;
    SimProcess sim({"--listen", "203.0.113.1", "--port", "0", "--out", dir.Path()}, dir.Path() + "/err.txt");
    EXPECT_EQ(sim.Wait(5s), 2);
    EXPECT_NE(ReadText(dir.Path() + "/err.txt").find("loopback"), std::string::npos);
}

} // namespace
