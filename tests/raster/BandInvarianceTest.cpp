// A page drawn band by band and stacked must give exactly the bitmap of the
// page drawn in one piece: the index, the clipping and the band offsets may
// not change a single pixel.
#include "raster/CBandRaster.h"
#include "raster/PolylineRaster.h"

#include "RasterTestUtil.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

using namespace brontel;
using namespace brontel::test;

namespace {

struct Case {
    int lineWidth;
    int headSelect;
    int overlap;
    bool huge;
};

class BandInvariance : public testing::TestWithParam<Case> {};

OwnedBitmap DrawWhole(const COnePage& page, const CBandRaster& raster)
{
    const RasterParams& rp = raster.Params();
    const int width = raster.BandCount() * rp.step + kBandColumns;
    OwnedBitmap whole(0, width, raster.BandRows());
    std::vector<PixelPoint> scratch;
    DrawPageDirect(whole.window, page, rp, scratch);
    return whole;
}

} // namespace

TEST_P(BandInvariance, BandsStackToTheWholePage)
{
    const Case c = GetParam();
    std::mt19937 rng(1000 + c.lineWidth * 31 + c.headSelect * 7 + c.overlap + (c.huge ? 500 : 0));
    RandomPageOptions options;
    options.huge = c.huge;
    MachineParams mp = StartupDefaults(0);
    mp.byLineWidth = static_cast<uint8_t>(c.lineWidth);
    mp.byHeadSelect = static_cast<uint8_t>(c.headSelect);
    mp.byHeadOverlap = static_cast<uint8_t>(c.overlap);
    CBandRaster raster;
    for (int round = 0; round < 3; ++round) {
        const COnePage page = RandomPage(rng, options);
        const int bands = raster.ComputeBandGeometry(page, mp);
        ASSERT_GT(bands, 5);
        ASSERT_TRUE(raster.BandFits());
        const OwnedBitmap whole = DrawWhole(page, raster);
        ASSERT_GT(whole.InkCount(), 1000);
        // In order, as the plot thread goes, then a few again out of order.
        std::vector<int> order(size_t(bands), 0);
        for (int b = 0; b < bands; ++b)
            order[size_t(b)] = b;
        order.push_back(bands / 2);
        order.push_back(0);
        order.push_back(bands - 1);
        for (int band : order) {
            ASSERT_EQ(raster.BuildBand(band), 0);
            EXPECT_EQ(CompareBandWithWhole(raster.BandBitmap(), raster.BandRows(), whole,
                                           int64_t{band} * raster.Params().step),
                      0)
                << "band " << band << " of " << bands;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pens, BandInvariance,
                         testing::Values(Case{1, 0, 2, false}, Case{1, 1, 0, true}, Case{2, 0, 10, false},
                                         Case{3, 2, 0, true}, Case{4, 0, 0, false}, Case{7, 0, 5, true},
                                         Case{20, 1, 0, false}, Case{0, 0, 3, true}));

TEST(BandInvarianceCheck, AShiftedBandIsSeenAsDifferent)
{
    // The comparison itself must be able to fail.
    std::mt19937 rng(77);
    const COnePage page = RandomPage(rng, RandomPageOptions{});
    CBandRaster raster;
    const MachineParams mp = StartupDefaults(0);
    raster.ComputeBandGeometry(page, mp);
    const OwnedBitmap whole = DrawWhole(page, raster);
    ASSERT_EQ(raster.BuildBand(2), 0);
    EXPECT_EQ(CompareBandWithWhole(raster.BandBitmap(), raster.BandRows(), whole, 2 * raster.Params().step), 0);
    EXPECT_GT(CompareBandWithWhole(raster.BandBitmap(), raster.BandRows(), whole, 2 * raster.Params().step + 1), 0);
}
