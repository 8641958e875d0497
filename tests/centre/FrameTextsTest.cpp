#include "centre/FrameTexts.h"
#include "centre/JobListTexts.h"

#include <gtest/gtest.h>

namespace brontel {
namespace {

TEST(FrameTexts, ExportNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/list", "/tmp/list.plt"},   {"/tmp/list.PLT", "/tmp/list.PLT"}, {"/tmp/.plt", "/tmp/.plt.plt"},
        {"a.plt", "a.plt"},               {"list.plt.bak", "list.plt.bak.plt"},
    };
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ(ExportPlotPath(chosen), written) << chosen;
}

TEST(FrameTexts, AccessCodesAfterUpperCasing)
{
    for (const char* ok : {"WZ", "wz", "vxzq", "VxZq"})
        EXPECT_TRUE(IsAccessCode(ok)) << ok;
    for (const char* bad : {"", "W", "WZ ", "VXZ", "VXZQQ"})
        EXPECT_FALSE(IsAccessCode(bad)) << bad;
}

TEST(FrameTexts, CursorTextTruncatesTowardZero)
{
    EXPECT_EQ(CursorPositionText(79, -79, 0), "坐标:(1mm,-1mm)");
    EXPECT_EQ(CursorPositionText(4000, 0, 1), "Pos:(100mm,0mm)");
}

TEST(JobListTexts, RowTexts)
{
    COnePage page;
    page.m_nMinX = 0;
    page.m_nMaxX = 1000 * 40 + 39;
    page.m_nMinY = 0;
    page.m_nMaxY = 500 * 40;
    page.m_nState = JOB_PRINTING;
    page.m_nCopies = 3;
    page.m_nStartMm = 12;
    page.m_strFile = "/cut/a.plt";
    EXPECT_EQ(JobListCell(page, 11, kColNumber, 0), "012");
    EXPECT_EQ(JobListCell(page, 999, kColNumber, 0), "1000");
    EXPECT_EQ(JobListCell(page, 0, kColSize, 1), "1000 * 500 ");
    EXPECT_EQ(JobListCell(page, 0, kColState, 0), "打印中");
    EXPECT_EQ(JobListCell(page, 0, kColState, 3), "Printing");
    EXPECT_EQ(JobListCell(page, 0, kColCopies, 1), "3");
    EXPECT_EQ(JobListCell(page, 0, kColStart, 1), "12mm");
    EXPECT_EQ(JobListCell(page, 0, kColFile, 1), "/cut/a.plt");
    page.m_nState = 7;
    EXPECT_EQ(JobListCell(page, 0, kColState, 1), "");
}

TEST(JobListTexts, ColumnsByLanguage)
{
    EXPECT_STREQ(JobListColumns(0)[kColState].title, "状态");
    EXPECT_FALSE(JobListColumns(0)[kColState].centred);
    EXPECT_EQ(JobListColumns(3)[kColStart].width, 120);
    EXPECT_TRUE(JobListColumns(2)[kColFile].centred);
    EXPECT_TRUE(JobListColumns(9).empty());
}

} // namespace
} // namespace brontel
