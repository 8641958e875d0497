#include "import/hpgl/HpglNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace brontel;

class HpglNumber : public testing::TestWithParam<std::pair<std::string, double>> {};

TEST_P(HpglNumber, ReadsTheLongestValidPrefix)
{
    const std::string& s = GetParam().first;
    const double v = ParseHpglNumber(s.data(), s.data() + s.size());
    EXPECT_EQ(v, GetParam().second) << s;
    EXPECT_EQ(std::signbit(v), std::signbit(GetParam().second)) << s;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Tokens, HpglNumber,
    testing::Values(std::pair{std::string("42"), 42.0}, std::pair{std::string("-42"), -42.0},
                    std::pair{std::string("+5"), 5.0}, std::pair{std::string("++5"), 0.0},
                    std::pair{std::string("+-5"), 0.0}, std::pair{std::string("-+5"), 0.0},
                    std::pair{std::string("1-2"), 1.0}, std::pair{std::string("-"), 0.0},
                    std::pair{std::string("+"), 0.0}, std::pair{std::string("."), 0.0},
                    std::pair{std::string("1."), 1.0}, std::pair{std::string(".5"), 0.5},
                    std::pair{std::string("-.5"), -0.5}, std::pair{std::string("1.2.3"), 1.2},
                    std::pair{std::string("007"), 7.0},
                    std::pair{std::string("12345678901234567890"), 12345678901234567890.0},
                    std::pair{"1" + std::string(400, '0'), kInf},
                    std::pair{"-9" + std::string(400, '9'), -kInf},
                    std::pair{"0." + std::string(400, '0') + "1", 0.0},
                    std::pair{"-0." + std::string(400, '0') + "1", -0.0}));
