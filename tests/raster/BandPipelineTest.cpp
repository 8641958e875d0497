// The bands a pipeline builds ahead are the bytes the raster gives band by
// band, each buffer stays put while its band is held, and stopping never
// waits for the job's remaining bands.
#include "raster/BandCompression.h"
#include "raster/BandPipeline.h"

#include <gtest/gtest.h>

#include <thread>

using namespace brontel;
using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;

// A frame with a diagonal and a dashed line, xMm along the paper and yMm across.
COnePage Page(int xMm, int yMm)
{
    COnePage page;
    const int x = xMm * 40, y = yMm * 40;
    page.AddCurve().m_points = {{0, 0}, {x, 0}, {x, y}, {0, y}, {0, 0}};
    page.AddCurve().m_points = {{0, 0}, {x, y}};
    auto& dashed = page.AddCurve();
    dashed.m_points = {{0, y / 3}, {x, y / 2}};
    dashed.m_nLineStyle = 1;
    page.CalcExtents();
    return page;
}

// Each band's stream with its padding, built one after the other.
std::vector<Bytes> SerialBands(const COnePage& page, const MachineParams& mp)
{
    CBandRaster raster;
    const int count = raster.ComputeBandGeometry(page, mp);
    std::vector<Bytes> out;
    for (int band = 0; band < count; ++band) {
        EXPECT_EQ(raster.BuildBand(band), 0);
        const int length = raster.CompressBand();
        out.emplace_back(raster.CompressedBand(), raster.CompressedBand() + PaddedLength(size_t(length)));
    }
    return out;
}

Bytes Copy(const BandPipeline::Band& band)
{
    return Bytes(band.buffer.begin(), band.buffer.end());
}

TEST(BandPipeline, GivesTheSerialBytesAndKeepsAHeldBandWhileTheNextIsBuilt)
{
    const COnePage page = Page(300, 400);
    const MachineParams mp = StartupDefaults(0);
    const auto expected = SerialBands(page, mp);
    ASSERT_GE(expected.size(), 5u);

    CBandRaster raster;
    raster.ComputeBandGeometry(page, mp);
    BandPipeline pipeline(raster);
    for (size_t band = 0; band < expected.size(); ++band) {
        const auto first = pipeline.Take(int(band));
        ASSERT_TRUE(first);
        EXPECT_EQ(PaddedLength(size_t(first->length)), expected[band].size());
        EXPECT_EQ(Copy(*first), expected[band]) << "band " << band;
        // Time for a builder running too far ahead to overwrite the band
        // held; a resend must still find the same bytes.
        std::this_thread::sleep_for(5ms);
        const auto again = pipeline.Take(int(band));
        ASSERT_TRUE(again);
        EXPECT_EQ(Copy(*again), expected[band]) << "band " << band << " resent";
    }
    EXPECT_EQ(pipeline.Take(int(expected.size())).value().length, -1);
    EXPECT_EQ(pipeline.Take(0).value().length, -1);  // behind the band held
}

TEST(BandPipeline, StopsWithBandsLeftAndTakesNothingAfter)
{
    const COnePage page = Page(2000, 300);
    CBandRaster raster;
    ASSERT_GT(raster.ComputeBandGeometry(page, StartupDefaults(0)), 10);
    BandPipeline pipeline(raster);
    ASSERT_TRUE(pipeline.Take(0));
    pipeline.Stop();
    EXPECT_FALSE(pipeline.Take(1));
    pipeline.Stop();
    // The raster is the caller's again.
    EXPECT_EQ(raster.BuildBand(3), 0);
}

TEST(BandPipeline, ABandTooTallForTheBuffersComesWithoutData)
{
    // 5000 mm across: more rows than the band buffer holds.
    const COnePage page = Page(30, 5000);
    CBandRaster raster;
    ASSERT_GT(raster.ComputeBandGeometry(page, StartupDefaults(0)), 0);
    ASSERT_FALSE(raster.BandFits());
    BandPipeline pipeline(raster);
    const auto band = pipeline.Take(0);
    ASSERT_TRUE(band);
    EXPECT_EQ(band->length, -1);
    EXPECT_TRUE(band->buffer.empty());
}

} // namespace
