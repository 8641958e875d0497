#pragma once
// The object archive of pages, curves and task files: little-endian integers,
// counts, UTF-16 strings and class-tagged objects, byte for byte as the stored
// files have always been written.
//
// The reader never throws and never hands out partial objects: the first
// malformed value puts it into a sticky failed state with a message; every
// later read returns zeros, and callers check Failed() before using results.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brontel {

class ArchiveWriter {
public:
    void WriteU8(uint8_t v) { m_bytes.push_back(v); }
    void WriteU16(uint16_t v);
    void WriteU32(uint32_t v);
    void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
    void WriteI64(int64_t v);
    void WriteCount(uint32_t n);
    void WriteString(std::string_view utf8);
    void WriteString16(std::u16string_view text);
    // Writes the class tag for an object of `className` and advances the
    // shared class/object index counter.
    void WriteObjectTag(std::string_view className);

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t> TakeBytes() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
    std::vector<std::string> m_classes;     // class name by position
    std::vector<uint32_t> m_classIndexes;   // its archive index
    uint32_t m_nextIndex = 1;
};

class ArchiveReader {
public:
    explicit ArchiveReader(std::span<const uint8_t> bytes) : m_data(bytes) {}

    uint8_t ReadU8();
    uint16_t ReadU16();
    uint32_t ReadU32();
    int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
    int64_t ReadI64();
    // A count of elements each at least `minElementBytes` long; a count that
    // cannot fit in the bytes left fails, so a hostile count never allocates.
    uint32_t ReadCount(size_t minElementBytes);
    std::string ReadString();  // UTF-8
    std::u16string ReadString16();
    // Reads a class tag and checks that it introduces an object of `className`.
    bool ReadObjectTag(std::string_view className);

    bool Failed() const { return m_failed; }
    const std::string& Error() const { return m_error; }
    size_t Remaining() const { return m_data.size() - m_pos; }
    bool AtEnd() const { return m_pos == m_data.size(); }
    void Fail(std::string message);

private:
    bool Need(size_t n);
    uint32_t ReadStringLength(bool& unicode);

    std::span<const uint8_t> m_data;
    size_t m_pos = 0;
    bool m_failed = false;
    std::string m_error;
    // Archive index -> class name, for indexes that name classes; object
    // indexes are counted but have no entry.
    std::vector<std::pair<uint32_t, std::string>> m_classes;
    uint32_t m_nextIndex = 1;
};

} // namespace brontel
