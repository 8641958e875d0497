#pragma once
// Receives a job's printed image band by band, as RenderPreparedPage decodes
// it, so that no more than one band is ever held: a PNG writer, a preview.
#include <cstdint>
#include <string>

namespace brontel {

class IPrintedImageSink {
public:
    virtual ~IPrintedImageSink() = default;

    // width: carriage pixels (the bands' rows); length: paper-feed pixels of
    // the whole job (bands x columns per band). Either may be 0 for a job
    // that prints nothing.
    virtual bool Begin(int width, int64_t length) = 0;

    // The next `columns` paper-feed pixels: columns 0 ... columns - 1 of a
    // decoded band bitmap of `rows` rows of 40 bytes (most significant bit =
    // leftmost column, 1 = ink). inkRows is a RowSet (engine/RowSet.h) that
    // holds every row with ink.
    virtual bool AddBand(const uint8_t* bitmap, const uint64_t* inkRows, int rows, int columns) = 0;

    virtual bool Finish() = 0;

    // Why the last call failed.
    virtual std::string Error() const = 0;
};

} // namespace brontel
