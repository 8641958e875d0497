// The band decoder reads streams that reach the plotter simulator over the
// network: any bytes must decode or be refused, never read or write out of
// bounds. The first four bytes choose the band's layout.
#include "raster/BandCompression.h"
#include "raster/CBandDecoder.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

using namespace brontel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CBandDecoder decoder;
    if (size < 4)
        return 0;
    MachineParams mp = StartupDefaults(0);
    mp.byHeadSelect = data[0] % 4;
    mp.byHeadOverlap = data[1];
    mp.byHead2Pos = data[2];
    const int rows = data[3] * 8 - 100;  // negative heights too
    const std::span<const uint8_t> stream(data + 4, size - 4);
    decoder.Decode(stream, rows, RasterParamsFrom(mp));
    if (rows >= 0) {
        std::vector<uint8_t> words(size_t(rows + kLeadInRows) * kBandBufferRowBytes);
        DecompressBand(stream, words);
    }
    return 0;
}
