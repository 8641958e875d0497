#include "cli/LogText.h"

#include <gtest/gtest.h>

using brontel::cli::EscapeForLog;

namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
};

class LogText : public testing::TestWithParam<EscapeCase> {};

TEST_P(LogText, EscapesWhatCouldForgeOrRewriteALine)
{
    EXPECT_EQ(EscapeForLog(GetParam().text), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, LogText,
    testing::Values(EscapeCase{"PlainPath", "/data/plots/a b.plt", "/data/plots/a b.plt"},
                    EscapeCase{"Chinese", "款式/前片.plt", "款式/前片.plt"},
                    EscapeCase{"LineBreaks", "a\nb\rc\td", "a\\nb\\rc\\td"},
                    EscapeCase{"Backslash", "a\\nb", "a\\\\nb"},
                    EscapeCase{"TerminalEscape", "x\x1b[2Jy\x7f", "x\\x1b[2Jy\\x7f"},
                    EscapeCase{"Nul", std::string("a\0b", 3), "a\\x00b"},
                    EscapeCase{"C1Control", "a\xc2\x9b" "31mb", "a\\u009b31mb"},
                    EscapeCase{"LatinAfterC1", "\xc2\xa9", "\xc2\xa9"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
