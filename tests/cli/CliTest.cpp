// Runs the brontel-cli binary on small fixtures and checks its output.
#include "platform/FileUtil.h"

#include "FixtureFont.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

using namespace brontel;
using namespace brontel::test;

namespace {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::filesystem::path& p)
{
    std::vector<uint8_t> b;
    ReadWholeFile(p.string(), b);
    return {b.begin(), b.end()};
}

// `args` is passed through the shell; `env` is prepended as assignments.
RunResult RunCli(const TempDir& dir, const std::string& args, const std::string& env = "")
{
    const auto out = dir.Path() / "stdout.txt";
    const auto err = dir.Path() / "stderr.txt";
    const std::string cmd = env + " '" BRONTEL_BIN_DIR "/brontel-cli' " + args + " >'" + out.string() + "' 2>'"
        + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

const std::string kSquare = BRONTEL_TEST_DATA "/cli_square.plt";

} // namespace

TEST(Cli, InfoPrintsOneLineOfJsonForThePreparedPage)
{
    TempDir home;
    const auto r = RunCli(home, "--home '" + home.Dir() + "' info '" + kSquare + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    // Cleaned (the duplicate point and the single-point run go), normalised to min X 0.
    EXPECT_EQ(r.out, "{\"curves\":2,\"points\":7,\"min_x\":0,\"min_y\":0,\"max_x\":400,\"max_y\":600}\n");
    // The fonts were written into the program directory.
    EXPECT_TRUE(std::filesystem::exists(home.Path() / "fon_en.bin"));
}

TEST(Cli, DumpPrintsOneLinePerCurve)
{
    TempDir home;
    const auto r = RunCli(home, "dump '" + kSquare + "' --home '" + home.Dir() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1 0 0,200 400,200 400,600 0,600 0,200\n1 0 100,0 150,50\n");
}

TEST(Cli, ExportWritesThePagesInOrder)
{
    TempDir home;
    const std::string out = home.Dir() + "out.plt";
    const auto r = RunCli(home, "--set Language=1 export '" + kSquare + "' '" + kSquare + "' -o '" + out + "'",
                       "BRONTEL_HOME='" + home.Dir() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string page = "SP1;PU0,200;PD0,200,400,200,400,600,0,600,0,200,;PU100,0;PD100,0,150,50,;PG;";
    EXPECT_EQ(Slurp(out), page + page);
    EXPECT_TRUE(std::filesystem::exists(home.Path() / "fon_hz.bin"));  // BRONTEL_HOME was used
}

TEST(Cli, UnreadableFileFailsWithOneLineNamingIt)
{
    TempDir home;
    const std::string missing = home.Dir() + "absent.plt";
    const auto r = RunCli(home, "--home '" + home.Dir() + "' info '" + missing + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;

    const std::string tiny = home.Dir() + "tiny.plt";
    WriteBytes(tiny, {'P', 'U', ';'});
    const auto t = RunCli(home, "--home '" + home.Dir() + "' dump '" + tiny + "'");
    EXPECT_EQ(t.status, 1);
    EXPECT_NE(t.err.find("tiny.plt"), std::string::npos) << t.err;
    EXPECT_NE(t.err.find("size"), std::string::npos) << t.err;
}

TEST(Cli, UsageErrors)
{
    TempDir home;
    EXPECT_EQ(RunCli(home, "--home '" + home.Dir() + "' frobnicate x").status, 2);
    EXPECT_EQ(RunCli(home, "--home '" + home.Dir() + "' info").status, 2);
    EXPECT_EQ(RunCli(home, "--home '" + home.Dir() + "' export '" + kSquare + "'").status, 2);
    EXPECT_EQ(RunCli(home, "--set novalue info '" + kSquare + "'").status, 2);
    EXPECT_EQ(RunCli(home, "").status, 2);
}
