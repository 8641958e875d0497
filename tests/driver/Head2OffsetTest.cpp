// Whether the head-2 offset pushes the page past the rows each band sends,
// and what the operator is told about it.
#include "driver/EngineTexts.h"
#include "driver/PlotSizeCheck.h"
#include "machine/MachineParamText.h"

#include <gtest/gtest.h>

using namespace brontel;

namespace {

struct CutCase {
    const char* name;
    int bandRows;      // nBandRows: the page's rows + 210
    int bandCount;
    uint8_t head2Pos;  // byHead2Pos
    uint8_t heads;     // byHeadSelect
    int cutRows;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class Head2Offset : public testing::TestWithParam<CutCase> {};

TEST_P(Head2Offset, CutsThePageRowsBeyondTheBlankTail)
{
    const CutCase c = GetParam();
    MachineParams mp = StartupDefaults(0);
    mp.byHead2Pos = c.head2Pos;
    mp.byHeadSelect = c.heads;
    EXPECT_EQ(Head2CutRows(c.bandRows, c.bandCount, mp), c.cutRows);
    EXPECT_EQ(Head2OffsetCutsInk(c.bandRows, c.bandCount, mp), c.cutRows > 0);
}

// 6365 rows: a page 1000 mm across at the default 6.153 pixels per mm.
INSTANTIATE_TEST_SUITE_P(
    Cases, Head2Offset,
    testing::Values(CutCase {"DefaultOffset", 6365, 4, 145, 0, 0},
                    CutCase {"LastOffsetThatFits", 6365, 4, 210, 0, 0},
                    CutCase {"OneRowOver", 6365, 4, 211, 0, 1},
                    CutCase {"LargestAllowedOffset", 6365, 4, 250, 0, 40},
                    CutCase {"HeadTwoAlone", 6365, 4, 250, 2, 40},
                    CutCase {"HeadOneAloneIsNeverDelayed", 6365, 4, 250, 1, 0},
                    CutCase {"BlankBandsLoseNothing", 6365, 4, 250, 3, 0},
                    CutCase {"NoBands", 6365, 0, 250, 0, 0},
                    CutCase {"PageShorterThanTheCut", 230, 1, 250, 0, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Head2Offset, TextNamesTheMachineParameter)
{
    ASSERT_TRUE(IsMachineParamName("byHead2Pos"));
    EXPECT_EQ(Head2OffsetText(0, 250, 40),
              "2#喷头位置(100~250栅格) byHead2Pos 为250栅格，超过210栅格，每条末端40行墨迹不会打印！请把2#喷头位置设为210以内。");
    EXPECT_EQ(Head2OffsetText(1, 250, 40),
              "Head 2 position (byHead2Pos) is 250 pixels, more than 210: the last 40 rows of every band would not be "
              "printed. Set the head 2 position to 210 or less.");
    EXPECT_EQ(Head2OffsetText(3, 211, 1).rfind("Head 2 position (byHead2Pos) is 211 pixels", 0), 0u);
}

} // namespace
