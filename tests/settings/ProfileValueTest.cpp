#include "settings/ProfileValue.h"

#include <gtest/gtest.h>

using namespace brontel;

namespace {

struct IntCase {
    std::optional<std::string> text;
    int32_t expected;
};

void PrintTo(const IntCase& c, std::ostream* os)
{
    *os << (c.text ? testing::PrintToString(*c.text) : std::string("missing"));
}

class ProfileIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(ProfileIntTest, ReadsLikeTheProfileFunctions)
{
    const IntCase& c = GetParam();
    const std::optional<std::string_view> view = c.text ? std::optional<std::string_view>(*c.text) : std::nullopt;
    EXPECT_EQ(ProfileInt(view, 77), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileIntTest,
    testing::Values(
        IntCase {std::nullopt, 77},
        IntCase {"", 77},
        IntCase {"12", 12},
        IntCase {"12abc", 12},
        IntCase {"  42  ", 42},
        IntCase {"\t-5", -5},
        IntCase {"+7", 7},
        IntCase {"-0", 0},
        IntCase {"abc", 77},
        IntCase {"-", 77},
        IntCase {"- 5", 77},
        IntCase {"0x1A", 0},
        IntCase {"2147483647", 2147483647},
        IntCase {"4294967295", -1},  // unsigned text of a negative value reads back
        IntCase {"4294967296", 0}));

TEST(ProfileString, TrimsBlanksAndOnePairOfQuotes)
{
    EXPECT_EQ(ProfileString("  a b \t"), "a b");
    EXPECT_EQ(ProfileString(" \"/x y/\" "), "/x y/");
    EXPECT_EQ(ProfileString("'q'"), "q");
    EXPECT_EQ(ProfileString("\"mixed'"), "\"mixed'");
    EXPECT_EQ(ProfileString("\""), "\"");
    EXPECT_EQ(ProfileString("\"\"a\"\""), "\"a\"");
}

TEST(DottedQuad, ParsesOnlyFourOctets)
{
    EXPECT_EQ(ParseDottedQuad("127.0.0.1"), IpFromOctets(127, 0, 0, 1));
    EXPECT_EQ(ParseDottedQuad("203.1.2.200"), 0xC80201CBu);
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1..2.3", "1.2.3.4 ", "0001.2.3.4", "a.b.c.d"})
        EXPECT_FALSE(ParseDottedQuad(bad)) << bad;
    EXPECT_EQ(FormatDottedQuad(IpFromOctets(198, 51, 100, 7)), "198.51.100.7");
}

} // namespace
