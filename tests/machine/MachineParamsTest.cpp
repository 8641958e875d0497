/*
 * Checks MachineParams startup and advanced defaults, the 52-byte wire form, reading a record
 * back, and the range check that names the first bad field as name=value (min~max).
 */
#include "machine/MachineParamText.h"
#include "machine/MachineParams.h"

#include <gtest/gtest.h>

using namespace brontel;

// RestoreAdvancedDefaults changes only some fields: speed goes from 750 to 520 and brake from 25
// to 40, while the machine length keeps 2106.
TEST(MachineParams, StartupDefaultsKeepTheAddress)
{
    MachineParams mp = StartupDefaults(0x0100007F);
    EXPECT_EQ(mp.ipAddress, 0x0100007Fu);
    EXPECT_EQ(mp.wMachineLenMm, 2106);
    EXPECT_EQ(mp.wCarriageMaxSpeed, 750);
    EXPECT_EQ(mp.byBrakeMm, 25);
    EXPECT_DOUBLE_EQ(mp.dCarriagePixelsPerMm, 6.153);
    RestoreAdvancedDefaults(mp);
    EXPECT_EQ(mp.wCarriageMaxSpeed, 520);
    EXPECT_EQ(mp.byBrakeMm, 40);
    EXPECT_EQ(mp.wMachineLenMm, 2106);
}

// 2106 is 0x083A, so bytes 24 and 25 are 0x3A then 0x08; the address occupies bytes 16 to 19 with
// 127 at 16.
TEST(MachineParams, WireFormIsTheRecordAndFourZeroBytes)
{
    const MachineParams mp = StartupDefaults(0x0100007F);
    const auto wire = ToWire(mp);
    ASSERT_EQ(wire.size(), 52u);
    EXPECT_EQ(wire[16], 127);  // first octet first
    EXPECT_EQ(wire[19], 1);
    EXPECT_EQ(wire[24], 2106 & 0xFF);
    EXPECT_EQ(wire[25], 2106 >> 8);
    EXPECT_EQ(wire[30], 0);
    EXPECT_EQ(wire[44], 25);
    for (size_t i = 45; i < 52; ++i)
        EXPECT_EQ(wire[i], 0);
}

TEST(MachineParams, ReadReplacesWholeRecordIncludingAddress)
{
    MachineParams plotter = StartupDefaults(0x0200007F);
    plotter.byLineWidth = 7;
    auto wire = ToWire(plotter);
    MachineParams mine = StartupDefaults(0x0100007F);
    ASSERT_TRUE(FromWire(wire, mine));
    EXPECT_EQ(mine.ipAddress, 0x0200007Fu);
    EXPECT_EQ(mine.byLineWidth, 7);
    EXPECT_FALSE(FromWire(std::span(wire.data(), 47), mine));
}

// The empty string means no field is out of range; SetMachineParam accepts "nan", and
// FirstOutOfRange then reports it because NaN fails the 30 to 200 test.
TEST(MachineParamRanges, TheFirstFieldOutsideItsRangeIsNamed)
{
    EXPECT_EQ(FirstOutOfRange(StartupDefaults(0)), "");
    struct Case {
        const char* field;
        const char* value;
        const char* named;
    };
    for (const Case c : {Case {"byLineWidth", "0", "byLineWidth=0 (1~20)"},
                         Case {"wMachineLenMm", "4001", "wMachineLenMm=4001 (500~4000)"},
                         Case {"dFeedPulsesPerMm", "nan", "dFeedPulsesPerMm=nan (30~200)"}}) {
        MachineParams mp = StartupDefaults(0);
        ASSERT_EQ(SetMachineParam(mp, c.field, c.value), MachineParamSet::Applied) << c.field;
        EXPECT_EQ(FirstOutOfRange(mp), c.named);
    }
}
