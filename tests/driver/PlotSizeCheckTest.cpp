#include "driver/PlotSizeCheck.h"

#include <gtest/gtest.h>

using namespace brontel;

namespace {

struct SizeCase {
    const char* name;
    int rows;
    uint16_t machineLenMm;
    uint8_t jetPulses;
    bool fits;
};

class PlotSize : public testing::TestWithParam<SizeCase> {};

} // namespace

// With the start-up defaults (P 6.153, J 4, start adjustment 10 mm, idle
// travel 80 mm) the need is trunc(492.24 + (rows + 10) * 4 + 1968) and the
// machine offers trunc(wMachineLenMm * 24.612) pulses.
TEST_P(PlotSize, NeedAgainstMachineLength)
{
    const SizeCase c = GetParam();
    MachineParams mp = StartupDefaults(0);
    mp.wMachineLenMm = c.machineLenMm;
    mp.byJetPulses = c.jetPulses;
    EXPECT_EQ(FitsMachine(c.rows, mp), c.fits);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotSize,
                         testing::Values(SizeCase {"LastRowThatFits", 12333, 2106, 4, true},  // 51832 of 51832
                                         SizeCase {"OneRowTooMany", 12334, 2106, 4, false},    // 51836
                                         SizeCase {"NoRows", 0, 2106, 4, true},
                                         SizeCase {"NoMachine", 0, 0, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlotSize, NeedsAreExactAtTheDefaults)
{
    const MachineParams mp = StartupDefaults(0);
    EXPECT_EQ(CarriageAvailable(mp), 51832);
    EXPECT_EQ(CarriageNeed(12333, mp), 51832);
    EXPECT_EQ(CarriageNeed(0, mp), 2500);
}
