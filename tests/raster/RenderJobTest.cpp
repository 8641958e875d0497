#include "raster/RenderJob.h"

#include "raster/PolylineRaster.h"

#include "RasterTestUtil.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace brontel;
using namespace brontel::test;

namespace {

// Keeps the printed image: one row of carriage pixels per paper-feed pixel.
class ImageSink : public IPrintedImageSink {
public:
    bool Begin(int width, int64_t length) override
    {
        m_width = width;
        m_length = length;
        ++m_begins;
        return true;
    }
    bool AddBand(const uint8_t* bitmap, const uint64_t* inkRows, int rows, int columns) override
    {
        EXPECT_EQ(rows, m_width);
        for (int c = 0; c < columns; ++c) {
            std::vector<uint8_t> line(size_t(rows), 0);
            for (int i = 0; i < rows; ++i) {
                line[size_t(i)] = BandBit(bitmap, i, c);
                if (line[size_t(i)]) {
                    EXPECT_TRUE(RowSetHas(inkRows, i));
                }
            }
            m_image.push_back(std::move(line));
        }
        return true;
    }
    bool Finish() override
    {
        ++m_finishes;
        return !m_failFinish;
    }
    std::string Error() const override { return "disk full"; }

    int m_width = -1;
    int64_t m_length = -1;
    int m_begins = 0, m_finishes = 0;
    bool m_failFinish = false;
    std::vector<std::vector<uint8_t>> m_image;
};

} // namespace

TEST(RenderJob, PrintedImageIsThePageDrawnInOnePiece)
{
    std::mt19937 rng(4);
    for (int headSelect : {0, 1, 2}) {
        MachineParams mp = StartupDefaults(0);
        mp.byHeadSelect = static_cast<uint8_t>(headSelect);
        mp.byLineWidth = static_cast<uint8_t>(1 + 2 * headSelect);
        const COnePage page = RandomPage(rng, RandomPageOptions{});
        CBandRaster raster;
        ImageSink sink;
        const RenderJobResult r = RenderPreparedPage(page, mp, raster, &sink);
        ASSERT_TRUE(r.ok) << r.error;
        const RasterParams& rp = raster.Params();
        ASSERT_EQ(int64_t(sink.m_image.size()), int64_t{r.summary.bands} * rp.step);
        EXPECT_EQ(sink.m_length, int64_t(sink.m_image.size()));
        EXPECT_EQ(sink.m_width, r.summary.rows);
        EXPECT_EQ(sink.m_finishes, 1);

        OwnedBitmap whole(0, r.summary.bands * rp.step, r.summary.rows);
        std::vector<PixelPoint> scratch;
        DrawPageDirect(whole.window, page, rp, scratch);
        ASSERT_GT(whole.InkCount(), 1000);
        int64_t diff = 0;
        for (size_t g = 0; g < sink.m_image.size(); ++g)
            for (int i = 0; i < r.summary.rows; ++i)
                diff += sink.m_image[g][size_t(i)] != whole.Get(int64_t(g), i);
        EXPECT_EQ(diff, 0) << "head selection " << headSelect;
    }
}

TEST(RenderJob, SummaryWithoutImage)
{
    COnePage page;
    CCurve& c = page.AddCurve();
    c.m_points = {{0, 0}, {4000, 400}};
    page.CalcExtents();
    CBandRaster raster;
    const RenderJobResult r = RenderPreparedPage(page, StartupDefaults(0), raster, nullptr);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.summary.bands, 5);
    EXPECT_EQ(r.summary.rows, 64 + 210);  // R(400 / 40 * 6.153 + 2) = R(63.53)
    EXPECT_GT(r.summary.bytes, 5 * 4);
    EXPECT_EQ(BandsJson(r.summary), "{\"bands\":5,\"rows\":274,\"bytes\":" + std::to_string(r.summary.bytes) + "}");
}

TEST(RenderJob, EmptyPageHasNoBands)
{
    COnePage page;
    CBandRaster raster;
    ImageSink sink;
    const RenderJobResult r = RenderPreparedPage(page, StartupDefaults(0), raster, &sink);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.summary.bands, 0);
    EXPECT_EQ(r.summary.bytes, 0);
    EXPECT_EQ(sink.m_length, 0);
    EXPECT_TRUE(sink.m_image.empty());
}

TEST(RenderJob, FailuresAreReported)
{
    COnePage page;
    CCurve& c = page.AddCurve();
    c.m_points = {{0, 0}, {4000, 400}};
    page.CalcExtents();
    CBandRaster raster;
    ImageSink sink;
    sink.m_failFinish = true;
    RenderJobResult r = RenderPreparedPage(page, StartupDefaults(0), raster, &sink);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "disk full");

    page.m_nMaxY = 200000;  // far more rows than a band can hold
    ImageSink untouched;
    r = RenderPreparedPage(page, StartupDefaults(0), raster, &untouched);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("26000"), std::string::npos) << r.error;
    EXPECT_EQ(untouched.m_begins, 0);
}
