/*
 * Checks the band rasterizer against a reference that draws, assembles and compresses each band
 * from scratch, and checks what it refuses. Each test calls ComputeBandGeometry for a page and
 * machine parameters first, then BuildBand for one band index, then CompressBand, and reads the
 * stream back through CompressedBand; BandBuffer exposes the assembled firing rows. A refusal
 * shows as -1 from BuildBand and CompressBand, and a refused build must leave the earlier
 * compressed bytes as they were.
 */
#include "raster/CBandRaster.h"

#include "raster/BandCompression.h"
#include "raster/CNozzleMap.h"
#include "raster/FiringRecord.h"
#include "raster/PolylineRaster.h"

#include "RasterTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace brontel;
using namespace brontel::test;

namespace {

// The band built the plain way: whole buffers cleared, every curve drawn,
// every row assembled and every word compressed.
std::vector<uint8_t> PlainBand(const COnePage& page, const RasterParams& rp, int rows, int band)
{
    std::vector<uint8_t> bitmap(kBandBitmapBytes, 0);
    std::vector<uint64_t> inkRows(RowSetWords(kMaxBandRows), 0);
    // The window's first page column is band × rp.step, so band 2 starts at column 2·step; it is
    // kBandColumns wide and rows tall, and the row set is sized for kMaxBandRows.
    BitmapWindow w{bitmap.data(), kBandRowBytes, int64_t{band} * rp.step, kBandColumns, rows, inkRows.data()};
    std::vector<PixelPoint> scratch;
    // With a head selection that prints no columns the bitmap stays blank, and only assembly and
    // compression run.
    if (CNozzleMap(rp).PrintedColumns() > 0)
        DrawPageDirect(w, page, rp, scratch);
    std::vector<uint8_t> buffer(kBandBufferBytes, 0);
    CNozzleMap(rp).Assemble(bitmap.data(), nullptr, rows, buffer.data(), nullptr);
    std::vector<uint8_t> out(kCompressedBandBytes, 0);
    // Only the band rows plus the kLeadInRows lead-in rows are compressed, not the rest of the
    // buffer, and the vector is cut to the returned length.
    out.resize(CompressBandRows(buffer.data(), rows + kLeadInRows, nullptr, out.data()));
    return out;
}

COnePage LinePage(CPoint a, CPoint b, int maxX, int maxY)
{
    COnePage page;
    CCurve& c = page.AddCurve();
    c.m_points = {a, b};
    // The extents come from the two points and are then overwritten, so a test can set the page
    // size independently of the line.
    page.CalcExtents();
    page.m_nMaxX = maxX;
    page.m_nMaxY = maxY;
    return page;
}

} // namespace

TEST(CBandRaster, StreamsEqualThePlainBuild)
{
    std::mt19937 rng(21);
    CBandRaster raster;
    for (int h2 : {145, 250}) {
        // Head selection 5 lies outside 0 to 2; both head positions and random line widths 1 to 4
        // are crossed with it, and huge pages push points to the 32-bit limits.
        for (int headSelect : {0, 1, 2, 5}) {
            MachineParams mp = StartupDefaults(0);
            mp.byHeadSelect = static_cast<uint8_t>(headSelect);
            mp.byHead2Pos = static_cast<uint8_t>(h2);
            mp.byLineWidth = static_cast<uint8_t>(1 + rng() % 4);
            RandomPageOptions o;
            o.huge = true;
            const COnePage page = RandomPage(rng, o);
            const int bands = raster.ComputeBandGeometry(page, mp);
            for (int band = 0; band < bands; ++band) {
                ASSERT_EQ(raster.BuildBand(band), 0);
                const int length = raster.CompressBand();
                // The reference uses the raster's own derived parameters and band height, so only
                // the drawing, assembly and compression paths are compared.
                const std::vector<uint8_t> plain = PlainBand(page, raster.Params(), raster.BandRows(), band);
                ASSERT_EQ(std::vector<uint8_t>(raster.CompressedBand(), raster.CompressedBand() + length), plain)
                    << "select " << headSelect << " h2 " << h2 << " band " << band;
            }
        }
    }
}

TEST(CBandRaster, PaddingAfterTheStreamIsZero)
{
    // A dense band first, then a nearly empty one: what the transports read
    // beyond the second stream must not be left over from the first.
    COnePage page;
    // Lines every three units of Y across X 0 to 900 fill the first band, while the lone short
    // curve at X 4000 stretches the page so that later bands are nearly empty.
    for (int y = 0; y < 4000; y += 3) {
        CCurve& c = page.AddCurve();
        c.m_points = {{0, y}, {900, y + 1}};
    }
    CCurve& last = page.AddCurve();
    last.m_points = {{4000, 100}, {4010, 100}};
    page.CalcExtents();
    CBandRaster raster;
    const MachineParams mp = StartupDefaults(0);
    ASSERT_GE(raster.ComputeBandGeometry(page, mp), 4);
    ASSERT_EQ(raster.BuildBand(0), 0);
    const int dense = raster.CompressBand();
    ASSERT_EQ(raster.BuildBand(3), 0);
    const int sparse = raster.CompressBand();
    // The sparse stream and its padding must end inside the bytes the dense stream wrote;
    // otherwise leftover bytes could not show up in the padding check below.
    ASSERT_LT(PaddedLength(size_t(sparse)), size_t(dense));
    for (size_t i = size_t(sparse); i < PaddedLength(size_t(sparse)); ++i)
        ASSERT_EQ(raster.CompressedBand()[i], 0) << i;
}

TEST(CBandRaster, BandsBeyondTheBufferAreRefusedBeforeAnythingIsWritten)
{
    MachineParams mp = StartupDefaults(0);
    mp.dCarriagePixelsPerMm = 10.0;  // Hc = maxY / 4 + 2
    mp.byHead2Pos = 145;
    CBandRaster raster;
    // nBandRows + 30 + 145 = 26000 exactly still fits.
    const int fitsMaxY = 4 * (26000 - 30 - 145 - 210 - 2);
    const COnePage fits = LinePage({0, 0}, {400, fitsMaxY}, 400, fitsMaxY);
    ASSERT_GT(raster.ComputeBandGeometry(fits, mp), 0);
    EXPECT_EQ(raster.BandRows(), 26000 - 30 - 145);
    EXPECT_TRUE(raster.BandFits());
    ASSERT_EQ(raster.BuildBand(0), 0);
    const int length = raster.CompressBand();
    ASSERT_GT(length, 0);
    const std::vector<uint8_t> before(raster.CompressedBand(), raster.CompressedBand() + length);

    // Four more units of Y raise Hc by one, so BandRows becomes 25826 and the total 26001, one row
    // past the limit.
    const COnePage tooTall = LinePage({0, 0}, {400, fitsMaxY + 4}, 400, fitsMaxY + 4);
    ASSERT_GT(raster.ComputeBandGeometry(tooTall, mp), 0);
    EXPECT_EQ(raster.BandRows(), 26000 - 30 - 145 + 1);
    EXPECT_FALSE(raster.BandFits());
    EXPECT_EQ(raster.BuildBand(0), -1);
    EXPECT_EQ(raster.CompressBand(), -1);
    // The refused build left the compressed buffer holding the previous band's bytes.
    EXPECT_EQ(std::vector<uint8_t>(raster.CompressedBand(), raster.CompressedBand() + length), before);
}

TEST(CBandRaster, BandIndicesOutsideTheJobAreRefused)
{
    CBandRaster raster;
    const MachineParams mp = StartupDefaults(0);
    EXPECT_EQ(raster.BuildBand(0), -1);  // no job yet
    const COnePage page = LinePage({0, 0}, {4000, 400}, 4000, 400);
    ASSERT_EQ(raster.ComputeBandGeometry(page, mp), 5);
    EXPECT_EQ(raster.BuildBand(-1), -1);
    EXPECT_EQ(raster.BuildBand(5), -1);
    EXPECT_EQ(raster.BuildBand(4), 0);
}

TEST(CBandRaster, HeadTwoStartsAtItsOverlap)
{
    // ov = 3: band column 150 is nozzle 3 of head 2, in record B, undelayed;
    // column 0 is nozzle 0 of head 1, in record A, h2 rows later.
    MachineParams mp = StartupDefaults(0);
    mp.byHeadOverlap = 3;
    mp.byLineWidth = 1;
    mp.byHead2Pos = 145;
    // A thin line along X through row 1 from column 1 (x = 0) to 161.
    const COnePage page = LinePage({0, 0}, {534, 0}, 534, 0);
    CBandRaster raster;
    ASSERT_EQ(raster.ComputeBandGeometry(page, mp), 1);
    ASSERT_EQ(raster.BuildBand(0), 0);
    const uint8_t* buffer = raster.BandBuffer();
    // Record B starts kRecordBytes into each buffer row and carries head 2 undelayed, at the
    // line's row 1 after the lead-in.
    const uint8_t* rowB = buffer + size_t(kLeadInRows + 1) * kBandBufferRowBytes + kRecordBytes;
    // Record A at the start of the row carries head 1, 145 rows later because of byHead2Pos.
    const uint8_t* rowA = buffer + size_t(kLeadInRows + 1 + 145) * kBandBufferRowBytes;
    EXPECT_TRUE(rowB[NozzleBits()[3].byte] & NozzleBits()[3].mask);
    // With ov = 3, nozzles 0 to 2 of head 2 lie in the overlap and stay unset, so nozzle 3 is the
    // first of head 2 to print.
    for (int m = 0; m < 3; ++m)
        EXPECT_FALSE(rowB[NozzleBits()[m].byte] & NozzleBits()[m].mask);
    EXPECT_FALSE(rowA[NozzleBits()[0].byte] & NozzleBits()[0].mask);  // column 0 has no ink
    EXPECT_TRUE(rowA[NozzleBits()[1].byte] & NozzleBits()[1].mask);
    EXPECT_TRUE(rowA[NozzleBits()[149].byte] & NozzleBits()[149].mask);
}

TEST(CBandRaster, ParametersAtAndBeyondTheirRangesNeitherCrashNorOverrun)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        int lineWidth, overlap, head2, headSelect;
        double scale;
    } cases[] = {
        {1, 0, 100, 0, 3.0},   {20, 10, 250, 0, 20.0}, {0, 0, 0, 0, 6.153},    {255, 255, 255, 0, 6.153},
        {255, 255, 255, 1, 6.153}, {3, 2, 145, 2, -6.0}, {3, 2, 145, 255, 6.153}, {1, 2, 145, 0, nan},
        {2, 150, 145, 0, 0.0},
    };
    std::mt19937 rng(8);
    CBandRaster raster;
    for (const auto& c : cases) {
        MachineParams mp = StartupDefaults(0);
        mp.byLineWidth = static_cast<uint8_t>(c.lineWidth);
        mp.byHeadOverlap = static_cast<uint8_t>(c.overlap);
        mp.byHead2Pos = static_cast<uint8_t>(c.head2);
        mp.byHeadSelect = static_cast<uint8_t>(c.headSelect);
        mp.dCarriagePixelsPerMm = c.scale;
        RandomPageOptions o;
        o.huge = true;
        o.curves = 15;
        const COnePage page = RandomPage(rng, o);
        const int bands = raster.ComputeBandGeometry(page, mp);
        for (int band = 0; band < bands; ++band) {
            // When the geometry does not fit the band buffer each band must be refused; otherwise
            // each band must build and its padded stream must fit kCompressedBandBytes.
            if (!raster.BandFits()) {
                EXPECT_EQ(raster.BuildBand(band), -1);
                continue;
            }
            ASSERT_EQ(raster.BuildBand(band), 0);
            const int length = raster.CompressBand();
            ASSERT_GT(length, 0);
            EXPECT_LE(PaddedLength(size_t(length)), kCompressedBandBytes);
        }
    }
}
