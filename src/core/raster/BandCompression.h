#pragma once
// The band's run-length stream: the band buffer read as little-endian 16-bit
// words, each run of zero words sent as the pair (0, count) with count at
// most 65000, every other word sent as it is.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace brontel {

constexpr uint16_t kMaxZeroRun = 65000;

// Compresses rowCount rows of 44 bytes into out and returns the stream's
// length in bytes. writtenRows, when given, is a RowSet of the rows that may
// be non-zero: the others are known to be zero and are not read. out must
// hold CompressedBound(rowCount) bytes.
size_t CompressBandRows(const uint8_t* rows, int rowCount, const uint64_t* writtenRows, uint8_t* out);

// Longest stream rowCount rows can give: a zero word between every two
// non-zero words grows the data by half.
size_t CompressedBound(int rowCount);

// The bytes the transports read for a stream of this length: whole 600-byte
// chunks over TCP, whole 64-byte blocks over USB.
size_t PaddedLength(size_t length);

struct DecompressResult {
    bool ok = false;
    size_t consumed = 0;  // bytes of the stream used; what follows is padding
    std::string error;
};

// Expands the stream into out until out is full; bytes after the last token
// needed (the transports' zero padding) are left unread. Fails when the
// stream ends early, a run overshoots out, or out has an odd size.
DecompressResult DecompressBand(std::span<const uint8_t> stream, std::span<uint8_t> out);

} // namespace brontel
