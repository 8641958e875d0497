#pragma once
// The plot engine's band raster: the fixed buffers every band is built in,
// allocated once for the life of the program, and the steps that fill them.
// One object exists; the job start calls ComputeBandGeometry on the prepared
// working page, then the plot thread calls BuildBand and CompressBand for each
// band it sends. Not thread-safe: one thread at a time, except that a
// compressed slot may be read while the other one is being filled.
#include "machine/MachineParams.h"
#include "raster/BandGeometry.h"
#include "raster/BandLayout.h"
#include "raster/CNozzleMap.h"
#include "raster/CSegmentIndex.h"

#include <cstdint>
#include <memory>

namespace brontel {

class CBandRaster {
public:
    CBandRaster();
    CBandRaster(const CBandRaster&) = delete;
    CBandRaster& operator=(const CBandRaster&) = delete;

    // Once per job: takes the raster parameters from mp (later edits do not
    // reach a running job), computes nBandRows and nBandCount and indexes the
    // page's segments. The index points into the page: it must stay alive and
    // unchanged while the job's bands are built, as the engine's working
    // page does. Returns nBandCount; with both maxima 0 there are no bands
    // and nBandRows stays as it was.
    int ComputeBandGeometry(const COnePage& working, const MachineParams& mp);
    int ComputeBandGeometry(COnePage&& temporary, const MachineParams& mp) = delete;

    int BandCount() const { return m_geometry.nBandCount; }
    int BandRows() const { return m_geometry.nBandRows; }
    const BandGeometry& Geometry() const { return m_geometry; }
    const RasterParams& Params() const { return m_params; }
    // False when the job's bands need more rows than the buffers hold
    // (nBandRows + 30 + h2 > 26000) or a negative height: BuildBand refuses them.
    bool BandFits() const { return BandFitsBuffers(m_geometry.nBandRows, m_params); }

    // Clears what the previous band left in the bitmap and the band buffer,
    // then RenderBand and AssembleBandRows. Returns 0, or -1 with nothing
    // written when the band does not fit the buffers or is not of this job.
    int BuildBand(int band);

    // Fills a compressed band from the band buffer and returns its length in
    // bytes; -1 when the last BuildBand failed. The bytes after the stream up
    // to PaddedLength(length) are zero, so the transports can send whole
    // chunks from CompressedBand().
    //
    // There are two compressed buffers (slots 0 and 1), so that one band can
    // be on its way to the plotter while the next is built and compressed
    // into the other (BandPipeline). Building and compressing touch only the
    // slot compressed into: the other slot may be read by another thread
    // meanwhile.
    static constexpr int kCompressedSlots = 2;
    int CompressBand(int slot = 0);
    const uint8_t* CompressedBand(int slot = 0) const { return m_compressed[SlotIndex(slot)].get(); }
    int CompressedLength(int slot = 0) const { return m_compressedLength[SlotIndex(slot)]; }

    // The band just built: nBandRows rows of 40 bytes, and band-buffer rows of 44.
    const uint8_t* BandBitmap() const { return m_bitmap.get(); }
    const uint8_t* BandBuffer() const { return m_bandBuffer.get(); }

private:
    void ClearLastBand();
    void RenderBand(int band);
    void AssembleBandRows();

    std::unique_ptr<uint8_t[]> m_bitmap;        // kBandBitmapBytes
    std::unique_ptr<uint8_t[]> m_bandBuffer;    // kBandBufferBytes
    static size_t SlotIndex(int slot) { return slot == 1 ? 1 : 0; }

    std::unique_ptr<uint8_t[]> m_compressed[kCompressedSlots];  // kCompressedBandBytes each
    // RowSets of the rows the last band wrote, the only ones to clear.
    std::unique_ptr<uint64_t[]> m_inkRows;
    std::unique_ptr<uint64_t[]> m_writtenRows;

    RasterParams m_params;
    BandGeometry m_geometry;
    CNozzleMap m_nozzles{RasterParams{}};
    CSegmentIndex m_index;
    bool m_bandReady = false;
    int m_compressedLength[kCompressedSlots] = {0, 0};
};

} // namespace brontel
