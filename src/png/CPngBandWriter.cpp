#include "png/CPngBandWriter.h"

#include "raster/BandLayout.h"
#include "raster/RowSet.h"

#include <png.h>

#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>

namespace brontel {

// libpng reports errors by longjmp: every call into it goes through the
// small functions below, whose frames hold nothing that needs destroying.
struct CPngBandWriter::Png {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char error[200] = {};
};

namespace {

void OnPngError(png_structp png, png_const_charp message)
{
    auto* p = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(p, 200, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

bool StartImage(png_structp png, png_infop info, std::FILE* file, uint32_t width, uint32_t height)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    // A job is longer than libpng's default limit of a million rows after 83 m.
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Mostly white 1-bit rows: filtering gains nothing, and run-length
    // deflate (zlib's Z_RLE strategy) packs long white runs as well as a
    // full search at a fraction of the time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(png, 3);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    return true;
}

bool WriteRow(png_structp png, uint8_t* row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_row(png, row);
    return true;
}

bool EndImage(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_end(png, info);
    return true;
}

} // namespace

CPngBandWriter::CPngBandWriter(std::string path)
    : m_path(std::move(path))
    , m_tempPath(m_path + ".part")
    , m_png(std::make_unique<Png>())
{
}

CPngBandWriter::~CPngBandWriter()
{
    Abandon();
}

void CPngBandWriter::Abandon()
{
    if (m_png->png != nullptr)
        png_destroy_write_struct(&m_png->png, &m_png->info);
    if (m_png->file != nullptr) {
        std::fclose(m_png->file);
        m_png->file = nullptr;
        std::remove(m_tempPath.c_str());
    }
}

bool CPngBandWriter::Fail(std::string error)
{
    m_error = std::move(error);
    Abandon();
    return false;
}

bool CPngBandWriter::Begin(int width, int64_t length)
{
    if (m_png->file != nullptr || m_finished)
        return Fail("the image was already begun");
    if (width < 0 || length < 0 || length > std::numeric_limits<int32_t>::max())
        return Fail("image of " + std::to_string(width) + " x " + std::to_string(length) + " pixels cannot be written");
    m_bandRows = width;
    m_width = width > 0 ? width : 1;
    m_length = length > 0 ? length : 1;
    m_png->file = std::fopen(m_tempPath.c_str(), "wb");
    if (m_png->file == nullptr)
        return Fail("cannot create " + m_tempPath + ": " + std::strerror(errno));
    m_png->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, m_png->error, OnPngError, OnPngWarning);
    if (m_png->png != nullptr)
        m_png->info = png_create_info_struct(m_png->png);
    if (m_png->info == nullptr)
        return Fail("out of memory for the PNG writer");
    if (!StartImage(m_png->png, m_png->info, m_png->file, uint32_t(m_width), uint32_t(m_length)))
        return Fail(std::string("PNG: ") + m_png->error);
    return true;
}

bool CPngBandWriter::WriteRows(int count)
{
    const size_t stride = (size_t(m_width) + 7) / 8;
    for (int c = 0; c < count; ++c) {
        if (!WriteRow(m_png->png, m_rows.data() + size_t(c) * stride))
            return Fail(std::string("PNG: ") + m_png->error);
        ++m_written;
    }
    return true;
}

bool CPngBandWriter::AddBand(const uint8_t* bitmap, const uint64_t* inkRows, int rows, int columns)
{
    if (m_png->file == nullptr)
        return Fail(m_error.empty() ? "the image was not begun" : m_error);
    if (rows != m_bandRows || columns < 0 || columns > kBandColumns || m_written + columns > m_length)
        return Fail("band does not fit the image");
    const size_t stride = (size_t(m_width) + 7) / 8;
    m_rows.assign(size_t(columns) * stride, 0xFF);
    // Turn the band: bitmap row i (carriage pixel) becomes image column i.
    RowSetForEach(inkRows, rows, [&](int64_t i) {
        const uint8_t* line = bitmap + size_t(i) * kBandRowBytes;
        const uint8_t clear = static_cast<uint8_t>(~(0x80u >> (i & 7)));
        for (int g = 0; g * 64 < columns; ++g) {
            uint64_t word = 0;
            std::memcpy(&word, line + 8 * g, 8);
            word = __builtin_bswap64(word);  // most significant bit = leftmost column
            while (word != 0) {
                const int lead = std::countl_zero(word);
                const int c = 64 * g + lead;
                if (c >= columns)
                    break;
                word &= ~(uint64_t{1} << (63 - lead));
                m_rows[size_t(c) * stride + size_t(i >> 3)] &= clear;
            }
        }
    });
    return WriteRows(columns);
}

bool CPngBandWriter::Finish()
{
    if (m_png->file == nullptr)
        return Fail(m_error.empty() ? "the image was not begun" : m_error);
    if (m_written == 0 && m_length == 1) {  // a job that prints nothing
        m_rows.assign((size_t(m_width) + 7) / 8, 0xFF);
        if (!WriteRows(1))
            return false;
    }
    if (m_written != m_length)
        return Fail("image ends after " + std::to_string(m_written) + " of " + std::to_string(m_length) + " rows");
    if (!EndImage(m_png->png, m_png->info))
        return Fail(std::string("PNG: ") + m_png->error);
    png_destroy_write_struct(&m_png->png, &m_png->info);
    const bool closed = std::fclose(m_png->file) == 0;
    m_png->file = nullptr;
    if (!closed || std::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        m_error = "cannot write " + m_path + ": " + std::strerror(errno);
        std::remove(m_tempPath.c_str());
        return false;
    }
    m_finished = true;
    return true;
}

} // namespace brontel
