#include "settings/ProgramPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace brontel;

namespace {

struct DirCase {
    std::optional<std::string> home;
    std::optional<std::string> env;
    std::string exe;
    std::string expected;
};

void PrintTo(const DirCase& c, std::ostream* os)
{
    *os << "home=" << c.home.value_or("-") << " env=" << c.env.value_or("-") << " exe=" << c.exe;
}

class ResolveProgramDirTest : public testing::TestWithParam<DirCase> {};

TEST_P(ResolveProgramDirTest, HomeThenEnvironmentThenExecutable)
{
    const DirCase& c = GetParam();
    // Precedence only: the executable's directory counts as writable here.
    EXPECT_EQ(ResolveProgramDir(c.home, c.env, c.exe, [](const std::string&) { return true; }, ""), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResolveProgramDirTest,
    testing::Values(
        DirCase {std::nullopt, std::nullopt, "/opt/b/bin/brontel", "/opt/b/bin/"},
        DirCase {std::nullopt, "/srv/env", "/opt/b/brontel", "/srv/env/"},
        DirCase {std::nullopt, "", "/opt/b/brontel", "/opt/b/"},
        DirCase {"/home/x/", "/srv/env", "/opt/b/brontel", "/home/x/"},
        DirCase {std::nullopt, std::nullopt, "", ""}));

TEST(ProgramPaths, RelativeHomeBecomesAbsolute)
{
    const std::string dir = ResolveProgramDir(std::string("rel/dir"), std::nullopt, "");
    EXPECT_EQ(dir, std::filesystem::current_path().string() + "/rel/dir/");
}

TEST(ProgramPaths, ExecutableIsThisTest)
{
    const std::string exe = ExecutablePath();
    EXPECT_EQ(std::filesystem::path(exe).filename(), "test_settings");
    EXPECT_TRUE(std::filesystem::equivalent(ResolveProgramDir(std::nullopt, std::nullopt, exe), BRONTEL_BIN_DIR));
}

} // namespace

// An installed copy in a directory it cannot write keeps its files in the
// user's data directory; --home and BRONTEL_HOME still come first.
TEST(ProgramDir, AnUnwritableExecutableDirectoryFallsBackToTheUserDataDirectory)
{
    const auto readOnly = [](const std::string&) { return false; };
    const std::string data = std::filesystem::path(testing::TempDir()) / "xdg_data/brontel/";
    std::filesystem::remove_all(data);
    EXPECT_EQ(ResolveProgramDir(std::nullopt, std::nullopt, "/usr/bin/brontel", readOnly, data), data);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_EQ(ResolveProgramDir(std::string("/srv/plot"), std::nullopt, "/usr/bin/brontel", readOnly, data),
              "/srv/plot/");
    EXPECT_EQ(ResolveProgramDir(std::nullopt, std::string("/srv/env"), "/usr/bin/brontel", readOnly, data),
              "/srv/env/");
    const auto writable = [](const std::string&) { return true; };
    EXPECT_EQ(ResolveProgramDir(std::nullopt, std::nullopt, "/opt/brontel/brontel", writable, data),
              "/opt/brontel/");
}
