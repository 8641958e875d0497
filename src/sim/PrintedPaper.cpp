#include "PrintedPaper.h"

#include "png/CPngBandWriter.h"
#include "raster/RowSet.h"

#include <vector>

namespace brontel::sim {

PrintedPaper::PrintedPaper() = default;
PrintedPaper::~PrintedPaper() = default;

bool PrintedPaper::Begin(const std::string& pngPath, int32_t rowsPerBand, int32_t bandCount, const MachineParams& params)
{
    m_rp = RasterParamsFrom(params);
    m_rows = rowsPerBand;
    m_bands = bandCount;
    m_printed = 0;
    m_decodeErrors = 0;
    m_error.clear();
    m_png = std::make_unique<CPngBandWriter>(pngPath);
    // As wide as a band is tall (the carriage axis), as long as all bands move the paper.
    if (!m_png->Begin(rowsPerBand, int64_t {bandCount} * m_rp.step)) {
        m_error = m_png->Error();
        m_png.reset();
        return false;
    }
    return true;
}

bool PrintedPaper::AddBlankBand()
{
    const std::vector<uint8_t> bitmap(size_t(m_rows) * kBandRowBytes, 0);
    const std::vector<uint64_t> inkRows(RowSetWords(m_rows), 0);
    if (!m_png->AddBand(bitmap.data(), inkRows.data(), m_rows, m_rp.step)) {
        m_error = m_png->Error();
        m_png.reset();
        return false;
    }
    ++m_printed;
    return true;
}

bool PrintedPaper::Print(std::span<const uint8_t> stream)
{
    if (!m_png || m_printed >= m_bands)
        return false;
    const BandDecodeResult decoded = m_decoder.Decode(stream, m_rows, m_rp);
    if (!decoded.ok) {
        ++m_decodeErrors;
        const std::string error = "band " + std::to_string(m_printed) + " does not decode: " + decoded.error;
        if (AddBlankBand())
            m_error = error;
        return false;
    }
    // Each band moves the paper by its step of nozzle columns, a blank one too.
    if (!m_png->AddBand(m_decoder.Bitmap(), m_decoder.InkRows(), m_decoder.Rows(), m_rp.step)) {
        m_error = m_png->Error();
        m_png.reset();
        return false;
    }
    ++m_printed;
    return true;
}

bool PrintedPaper::Finish()
{
    if (!m_png)
        return false;
    while (m_printed < m_bands)
        if (!AddBlankBand())
            return false;
    const bool ok = m_png->Finish();
    if (!ok)
        m_error = m_png->Error();
    m_png.reset();
    return ok;
}

} // namespace brontel::sim
