#pragma once
// The printed image of a job as a 1-bit greyscale PNG (ink black, paper
// white), written row by row as the bands are decoded, so that a job of any
// length never sits whole in memory. Image rows run along X, the paper feed,
// top row first; the image is as wide as a band is tall (the carriage axis).
//
// The file appears under its name only when Finish succeeds: it is written
// beside it under a temporary name and renamed at the end.
#include "raster/IPrintedImageSink.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brontel {

class CPngBandWriter : public IPrintedImageSink {
public:
    explicit CPngBandWriter(std::string path);
    ~CPngBandWriter() override;
    CPngBandWriter(const CPngBandWriter&) = delete;
    CPngBandWriter& operator=(const CPngBandWriter&) = delete;

    // A job that prints nothing (no rows or no length) gives a single white pixel.
    bool Begin(int width, int64_t length) override;
    bool AddBand(const uint8_t* bitmap, const uint64_t* inkRows, int rows, int columns) override;
    bool Finish() override;
    std::string Error() const override { return m_error; }

private:
    struct Png;

    bool Fail(std::string error);
    bool WriteRows(int count);
    void Abandon();

    std::string m_path;
    std::string m_tempPath;
    std::unique_ptr<Png> m_png;
    std::vector<uint8_t> m_rows;  // one band transposed: `columns` image rows
    int m_width = 0;              // image width in pixels (at least 1)
    int m_bandRows = 0;           // rows of the band bitmaps received
    int64_t m_length = 0;         // image rows announced (at least 1)
    int64_t m_written = 0;
    bool m_finished = false;
    std::string m_error;
};

} // namespace brontel
