#include "import/dxf/DxfTextHpgl.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

using namespace brontel;

namespace {

TEST(DxfTextHpgl, WritesMoveDirectionAndLabel)
{
    std::string out;
    AppendDxfTextHpgl(out, 100, 40, 90, "AB");
    EXPECT_EQ(out, std::string("PU100,40;DI0.000,1.000;LBAB\x03"));
    AppendDxfTextHpgl(out, -7, 0, 180, "");
    EXPECT_EQ(out, std::string("PU100,40;DI0.000,1.000;LBAB\x03PU-7,0;DI-1.000,0.000;LB\x03"));
}

TEST(DxfTextHpgl, DirectionPrintsAsPrintfWouldButWithoutNegativeZero)
{
    for (double deg = -720; deg <= 720; deg += 0.5) {
        const double r = deg * 3.14159265359 / 180.0;
        char expected[64];
        std::snprintf(expected, sizeof expected, "PU0,0;DI%.3f,%.3f;LB\x03", std::cos(r), std::sin(r));
        std::string want = expected;
        for (size_t at; (at = want.find("-0.000")) != std::string::npos;)
            want.erase(at, 1);
        std::string out;
        AppendDxfTextHpgl(out, 0, 0, deg, "");
        ASSERT_EQ(out, want) << deg;
    }
}

TEST(DxfTextHpgl, TextEndsAtNulAndLosesItsEtx)
{
    std::string out;
    AppendDxfTextHpgl(out, 0, 0, 0, std::string("A\x03PD9,9;B\0C", 11));
    EXPECT_EQ(out, std::string("PU0,0;DI1.000,0.000;LBAPD9,9;B\x03"));
}

TEST(DxfTextHpgl, RotationThatIsNotANumberRunsAlongX)
{
    std::string out;
    AppendDxfTextHpgl(out, 1, 2, std::nan(""), "Z");
    EXPECT_EQ(out, std::string("PU1,2;DI1.000,0.000;LBZ\x03"));
}

} // namespace
