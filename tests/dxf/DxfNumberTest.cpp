#include "import/dxf/DxfNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace brontel;

namespace {

struct IntCase {
    std::string text;
    int32_t value;
};

class DxfIntParse : public testing::TestWithParam<IntCase> {};

TEST_P(DxfIntParse, ReadsLikeAtoi)
{
    EXPECT_EQ(ParseDxfInt(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfIntParse,
                         testing::Values(IntCase{"0", 0}, IntCase{"  10", 10}, IntCase{"\t-5", -5},
                                         IntCase{"+7", 7}, IntCase{"12abc", 12}, IntCase{"", 0},
                                         IntCase{"abc", 0}, IntCase{"1 2", 1}, IntCase{"- 5", 0},
                                         IntCase{"999999999999999999999", std::numeric_limits<int32_t>::max()},
                                         IntCase{"-99999999999", std::numeric_limits<int32_t>::min()},
                                         IntCase{"2147483647", 2147483647}, IntCase{"-2147483648", -2147483647 - 1}));

struct DoubleCase {
    std::string text;
    double value;
};

class DxfDoubleParse : public testing::TestWithParam<DoubleCase> {};

TEST_P(DxfDoubleParse, ReadsLikeAtof)
{
    EXPECT_EQ(ParseDxfDouble(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DxfDoubleParse,
    testing::Values(DoubleCase{"1.5", 1.5}, DoubleCase{"  -88.9330", -88.933}, DoubleCase{"+2", 2},
                    DoubleCase{"1e3", 1000}, DoubleCase{".5", 0.5}, DoubleCase{"5.", 5},
                    DoubleCase{"1-2", 1}, DoubleCase{"-", 0}, DoubleCase{"+-1", 0}, DoubleCase{"--1", 0},
                    DoubleCase{"0x10", 16}, DoubleCase{"0x", 0}, DoubleCase{"0x-1", 0},
                    DoubleCase{"abc", 0}, DoubleCase{"3.25xyz", 3.25}, DoubleCase{"1e", 1},
                    DoubleCase{"1e999", std::numeric_limits<double>::infinity()},
                    DoubleCase{"-1e999", -std::numeric_limits<double>::infinity()},
                    DoubleCase{"1.5e-400", 0}, DoubleCase{"", 0}));

TEST(DxfDoubleParse, NotANumberStaysNotANumber)
{
    EXPECT_TRUE(std::isnan(ParseDxfDouble("nan")));
}

TEST(DxfIntParse, LineInPiecesGivesTheSameValue)
{
    CDecimalIntParser p;
    p.Feed("   ");
    p.Feed("  1");
    p.Feed("23x9");
    p.Feed("7");
    EXPECT_EQ(p.Value(), 123);
}

} // namespace
