#pragma once
// A PNG's pixels, for comparing two pictures pixel by pixel whatever the
// encoder's choices (filters, compression) were.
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
};

std::optional<GrayImage> ReadPngPixels(const std::string& path);

} // namespace brontel::test
