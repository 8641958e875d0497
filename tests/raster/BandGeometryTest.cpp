#include "raster/BandGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace brontel;

namespace {

COnePage PageWithExtents(int maxX, int maxY)
{
    COnePage page;
    page.m_nMaxX = maxX;
    page.m_nMaxY = maxY;
    return page;
}

RasterParams Params(int headSelect, int ov = 2, int lw = 1)
{
    MachineParams mp = StartupDefaults(0);
    mp.byHeadSelect = static_cast<uint8_t>(headSelect);
    mp.byHeadOverlap = static_cast<uint8_t>(ov);
    mp.byLineWidth = static_cast<uint8_t>(lw);
    return RasterParamsFrom(mp);
}

} // namespace

TEST(BandGeometry, HundredMillimetresAlongXGive1202Columns)
{
    const COnePage page = PageWithExtents(4000, 400);
    BandGeometry both;
    EXPECT_EQ(ComputeBandGeometry(page, Params(0), both), 5);  // step 298
    EXPECT_EQ(both.columns, 1202);
    BandGeometry one;
    EXPECT_EQ(ComputeBandGeometry(page, Params(1), one), 9);   // step 150
    EXPECT_EQ(ComputeBandGeometry(page, Params(2), one), 9);
}

TEST(BandGeometry, MetreAcrossYAtDefaultScale)
{
    BandGeometry g;
    ComputeBandGeometry(PageWithExtents(4000, 40000), Params(0), g);
    EXPECT_EQ(g.nBandRows, 6365);  // Hc = R(6153 + 2) = 6155, + 210
}

TEST(BandGeometry, EmptyExtentsGiveNoBandsAndKeepTheRows)
{
    BandGeometry g;
    g.nBandRows = 777;
    g.nBandCount = 5;
    EXPECT_EQ(ComputeBandGeometry(PageWithExtents(0, 0), Params(0), g), 0);
    EXPECT_EQ(g.nBandCount, 0);
    EXPECT_EQ(g.nBandRows, 777);
}

TEST(BandGeometry, ExactMultipleOfTheStepHasNoExtraBand)
{
    // W = R(x * 0.3 + 2) = 596 = 2 * 298.
    BandGeometry g;
    EXPECT_EQ(ComputeBandGeometry(PageWithExtents(1980, 10), Params(0), g), 2);
    EXPECT_EQ(g.columns, 596);
}

TEST(BandGeometry, PageBehindTheStartHasNoBands)
{
    // A start position beyond the page leaves m_nMaxX negative: nothing to print.
    BandGeometry g;
    EXPECT_EQ(ComputeBandGeometry(PageWithExtents(-200000, 4000), Params(0), g), 0);
    EXPECT_EQ(ComputeBandGeometry(PageWithExtents(-10, 4000), Params(0), g), 0);  // W = -1
    EXPECT_EQ(ComputeBandGeometry(PageWithExtents(-5, 4000), Params(0), g), 1);   // W = R(0.5) = 1
}

TEST(BandGeometry, AbsurdScalesFromAPlotterAreRefusedNotOverflowed)
{
    const struct {
        double scale;
        bool fits;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), true},  // counts as 0: Hc = 2
        {0.0, true},
        {std::numeric_limits<double>::infinity(), false},
        {1e300, false},
        {-1e300, false},
    };
    MachineParams mp = StartupDefaults(0);
    for (const auto& c : cases) {
        mp.dCarriagePixelsPerMm = c.scale;
        const RasterParams rp = RasterParamsFrom(mp);
        BandGeometry g;
        ComputeBandGeometry(PageWithExtents(INT32_MAX, INT32_MAX), rp, g);
        EXPECT_EQ(g.nBandCount, 2161897) << c.scale;  // W = 644245096 columns, 298 per band
        EXPECT_EQ(BandFitsBuffers(g.nBandRows, rp), c.fits) << c.scale;
    }
}

TEST(BandGeometry, ColumnTruncatesTheNegatedProduct)
{
    // column = lw - trunc(x / 40 * -12): toward column lw on both sides of 0.
    EXPECT_EQ(MapColumn(0, 1), 1);
    EXPECT_EQ(MapColumn(3, 1), 1);    // -0.9 -> 0
    EXPECT_EQ(MapColumn(4, 1), 2);    // -1.2 -> -1
    EXPECT_EQ(MapColumn(-1, 1), 1);   //  0.3 -> 0
    EXPECT_EQ(MapColumn(-4, 1), 0);   //  1.2 -> 1
    EXPECT_EQ(MapColumn(-7, 3), 1);   //  2.1 -> 2
    EXPECT_EQ(MapColumn(40, 0), 12);
    EXPECT_EQ(MapColumn(INT32_MAX, 0), 644245094);
    EXPECT_EQ(MapColumn(INT32_MIN, 0), -644245094);
}

TEST(BandGeometry, RowTruncatesTowardZero)
{
    EXPECT_EQ(MapRow(40, 1, 6.153), 7);     // 6.153 -> 6
    EXPECT_EQ(MapRow(-40, 1, 6.153), -5);   // -6.153 -> -6
    EXPECT_EQ(MapRow(INT32_MAX, 255, 1e300), INT32_MAX);
    EXPECT_EQ(MapRow(100, 1, std::numeric_limits<double>::quiet_NaN()), 1);
}

TEST(BandGeometry, BandsMustFitTheBandBuffer)
{
    RasterParams rp = Params(0);
    rp.h2 = 145;
    EXPECT_TRUE(BandFitsBuffers(26000 - 30 - 145, rp));
    EXPECT_FALSE(BandFitsBuffers(26000 - 30 - 145 + 1, rp));
    EXPECT_FALSE(BandFitsBuffers(-1, rp));
    EXPECT_TRUE(BandFitsBuffers(0, rp));
}
