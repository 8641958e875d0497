#include "raster/CBandRaster.h"

#include "raster/BandCompression.h"
#include "raster/BitmapWindow.h"
#include "raster/RowSet.h"

#include <cstring>

namespace brontel {

namespace {

static_assert(kBandBitmapBytes == 1'040'000);
static_assert(kBandBufferBytes == 1'144'000);
static_assert(kCompressedBandBytes == 2'288'000);
// The longest stream of a full band buffer, with its transport padding, fits.
static_assert((kBandBufferBytes / 2) * 3 / 2 * 2 + 2 + 600 <= kCompressedBandBytes);

} // namespace

CBandRaster::CBandRaster()
    : m_bitmap(new uint8_t[kBandBitmapBytes]())
    , m_bandBuffer(new uint8_t[kBandBufferBytes]())
    , m_compressed {std::unique_ptr<uint8_t[]>(new uint8_t[kCompressedBandBytes]()),
                    std::unique_ptr<uint8_t[]>(new uint8_t[kCompressedBandBytes]())}
    , m_inkRows(new uint64_t[RowSetWords(kMaxBandRows)]())
    , m_writtenRows(new uint64_t[RowSetWords(kMaxBandRows)]())
{
}

int CBandRaster::ComputeBandGeometry(const COnePage& working, const MachineParams& mp)
{
    m_params = RasterParamsFrom(mp);
    brontel::ComputeBandGeometry(working, m_params, m_geometry);
    m_nozzles = CNozzleMap(m_params);
    m_bandReady = false;
    if (BandFits())
        m_index.Build(working, m_params, m_geometry.nBandCount);
    else
        m_index.Clear();
    return m_geometry.nBandCount;
}

void CBandRaster::ClearLastBand()
{
    uint8_t* bitmap = m_bitmap.get();
    uint8_t* buffer = m_bandBuffer.get();
    RowSetTake(m_inkRows.get(), kMaxBandRows,
               [&](int64_t row) { std::memset(bitmap + size_t(row) * kBandRowBytes, 0, kBandRowBytes); });
    RowSetTake(m_writtenRows.get(), kMaxBandRows, [&](int64_t row) {
        std::memset(buffer + size_t(row) * kBandBufferRowBytes, 0, kBandBufferRowBytes);
    });
}

int CBandRaster::BuildBand(int band)
{
    m_bandReady = false;
    if (!BandFits() || band < 0 || band >= m_geometry.nBandCount)
        return -1;
    ClearLastBand();
    RenderBand(band);
    AssembleBandRows();
    m_bandReady = true;
    return 0;
}

void CBandRaster::RenderBand(int band)
{
    // Selections other than 0, 1 and 2 send blank bands: nothing to draw.
    if (m_nozzles.PrintedColumns() == 0)
        return;
    BitmapWindow window;
    window.bits = m_bitmap.get();
    window.stride = kBandRowBytes;
    window.colOrigin = int64_t{band} * m_params.step;
    window.width = kBandColumns;
    window.rows = m_geometry.nBandRows;
    window.inkRows = m_inkRows.get();
    m_index.DrawBand(band, window);
}

void CBandRaster::AssembleBandRows()
{
    m_nozzles.Assemble(m_bitmap.get(), m_inkRows.get(), m_geometry.nBandRows, m_bandBuffer.get(),
                       m_writtenRows.get());
}

int CBandRaster::CompressBand(int slot)
{
    if (!m_bandReady)
        return -1;
    const size_t index = SlotIndex(slot);
    uint8_t* out = m_compressed[index].get();
    const int rows = m_geometry.nBandRows + kLeadInRows;
    const size_t length = CompressBandRows(m_bandBuffer.get(), rows, m_writtenRows.get(), out);
    // What the transports read beyond the stream must be zero; the rest of
    // the buffer is never read.
    std::memset(out + length, 0, PaddedLength(length) - length);
    m_compressedLength[index] = static_cast<int>(length);
    return m_compressedLength[index];
}

} // namespace brontel
