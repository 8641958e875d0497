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
    EXPECT_EQ(ResolveProgramDir(c.home, c.env, c.exe), c.expected);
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
