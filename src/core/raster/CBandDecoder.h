#pragma once
// The inverse of the band raster: from a band's run-length stream (or its
// band-buffer rows) back to the pixels the plotter prints, for the plotter
// simulator and for rendering a job to an image. Decodes into one band
// bitmap of its own (nBandRows rows of 40 bytes, as the raster draws them).
#include "raster/BandLayout.h"
#include "raster/CNozzleMap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace brontel {

struct BandDecodeResult {
    bool ok = false;
    std::string error;
    size_t consumed = 0;     // bytes of the stream the band used; the rest is padding
    int64_t strayBits = 0;   // set bits no nozzle fires: lead-in rows, dead nozzles, bit 7
};

class CBandDecoder {
public:
    CBandDecoder();
    CBandDecoder(const CBandDecoder&) = delete;
    CBandDecoder& operator=(const CBandDecoder&) = delete;

    // Decodes a band of nBandRows rows built with rp from its stream: the
    // band's (nBandRows + 30) x 22 words. Bytes after them are ignored.
    BandDecodeResult Decode(std::span<const uint8_t> stream, int nBandRows, const RasterParams& rp);

    // The same from band-buffer rows: rowCount rows of 44 bytes (rows beyond
    // them count as zero, as for the offset head's rows that are never sent).
    BandDecodeResult DecodeRows(const uint8_t* rows, int rowCount, int nBandRows, const RasterParams& rp);

    // The decoded bitmap: bit 1 = ink; columns the heads cannot print are 0.
    const uint8_t* Bitmap() const { return m_bitmap.get(); }
    // RowSet of the bitmap rows that may hold ink.
    const uint64_t* InkRows() const { return m_inkRows.get(); }
    int Rows() const { return m_rows; }

private:
    bool Begin(int nBandRows, const RasterParams& rp, BandDecodeResult& result);
    // One non-zero byte at position `byte` (0 ... 43) of band-buffer row `row`.
    void PlaceByte(int64_t row, int byte, uint8_t value, BandDecodeResult& result);

    std::unique_ptr<uint8_t[]> m_bitmap;
    std::unique_ptr<uint64_t[]> m_inkRows;
    CNozzleMap m_map{RasterParams{}};
    int m_rows = 0;
};

} // namespace brontel
