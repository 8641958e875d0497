#pragma once
// A PNG's pixels, for comparing two pictures pixel by pixel whatever the
// encoder's choices (filters, compression) were. Tests that include this
// link libpng.
#include <png.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brontel::test {

struct GrayImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;  // 8-bit grey, row after row
    bool operator==(const GrayImage&) const = default;
    bool Ink(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x] < 128; }
};

inline std::optional<GrayImage> ReadPngPixels(const std::string& path)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    image.format = PNG_FORMAT_GRAY;
    GrayImage out;
    out.width = image.width;
    out.height = image.height;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

} // namespace brontel::test
