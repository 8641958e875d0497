/*
 * Encodes and decodes the archive format: the writer appends little-endian fields to a growing
 * byte vector, and the reader walks a span with a cursor, bounds-checking each read through Need.
 * Both sides number classes and objects from one counter starting at 1, so writer and reader must
 * meet tags in the same order for index tags to resolve. A class name is written in full the first
 * time and as a short index tag afterwards. On the reader, every failure goes through Fail, after
 * which Need refuses all further reads.
 */
#include "model/Archive.h"

#include "platform/Utf.h"

#include <algorithm>

namespace brontel {

namespace {
constexpr uint16_t kNullTag = 0;
constexpr uint16_t kNewClassTag = 0xFFFF;
// Tag words: 0xFFFF introduces a new class, a set high bit refers to a known class index, and
// 0x7FFF escapes to a 32-bit tag whose high bit plays the same role.
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
constexpr uint16_t kSchema = 1;
} // namespace

void ArchiveWriter::WriteU16(uint16_t v)
{
    m_bytes.push_back(static_cast<uint8_t>(v));
    m_bytes.push_back(static_cast<uint8_t>(v >> 8));
}

void ArchiveWriter::WriteU32(uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ArchiveWriter::WriteI64(int64_t v)
{
    const auto u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        m_bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void ArchiveWriter::WriteCount(uint32_t n)
{
    // Example: 70000 is too large for the short form, so it is written as FF FF then 70 11 01 00;
    // 0xFFFF itself also takes the long form, because a plain 0xFFFF is the marker.
    if (n < 0xFFFF) {
        WriteU16(static_cast<uint16_t>(n));
    } else {
        WriteU16(0xFFFF);
        WriteU32(n);
    }
}

void ArchiveWriter::WriteString(std::string_view utf8)
{
    WriteString16(Utf8ToUtf16(utf8));
}

void ArchiveWriter::WriteString16(std::u16string_view text)
{
    // Always the UTF-16 form: byte 0xFF followed by word 0xFFFE (bytes FF FE FF), which
    // ReadStringLength takes as the Unicode marker before the real length.
    WriteU8(0xFF);
    WriteU16(0xFFFE);
    const size_t n = text.size();
    // 254 is the largest one-byte length and 0xFFFD the largest word length, because the reader
    // treats byte 0xFF and words 0xFFFE and 0xFFFF as markers.
    if (n <= 254) {
        WriteU8(static_cast<uint8_t>(n));
    } else if (n <= 0xFFFD) {
        WriteU8(0xFF);
        WriteU16(static_cast<uint16_t>(n));
    } else {
        WriteU8(0xFF);
        WriteU16(0xFFFF);
        WriteU32(static_cast<uint32_t>(n));
    }
    for (char16_t c : text)
        WriteU16(static_cast<uint16_t>(c));
}

void ArchiveWriter::WriteObjectTag(std::string_view className)
{
    const auto it = std::find(m_classes.begin(), m_classes.end(), className);
    if (it == m_classes.end()) {
        WriteU16(kNewClassTag);
        WriteU16(kSchema);
        WriteU16(static_cast<uint16_t>(className.size()));
        m_bytes.insert(m_bytes.end(), className.begin(), className.end());
        m_classes.emplace_back(className);
        // The class takes the current index and the object takes the next: the first object of a
        // new class uses indexes 1 and 2, and a later object of that class is tagged 0x8001.
        m_classIndexes.push_back(m_nextIndex++);
    } else {
        const uint32_t index = m_classIndexes[static_cast<size_t>(it - m_classes.begin())];
        if (index < kBigObjectTag) {
            WriteU16(static_cast<uint16_t>(kClassTag | index));
        } else {
            WriteU16(kBigObjectTag);
            WriteU32(kBigClassTag | index);
        }
    }
    ++m_nextIndex;  // the object itself
}

void ArchiveReader::Fail(std::string message)
{
    // Only the first message is kept, since later failures follow from it.
    if (!m_failed) {
        m_failed = true;
        m_error = std::move(message);
    }
}

bool ArchiveReader::Need(size_t n)
{
    if (m_failed)
        return false;
    if (Remaining() < n) {
        Fail("unexpected end of data");
        return false;
    }
    return true;
}

uint8_t ArchiveReader::ReadU8()
{
    if (!Need(1))
        return 0;
    return m_data[m_pos++];
}

uint16_t ArchiveReader::ReadU16()
{
    if (!Need(2))
        return 0;
    const uint16_t v = static_cast<uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
    m_pos += 2;
    return v;
}

uint32_t ArchiveReader::ReadU32()
{
    if (!Need(4))
        return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | m_data[m_pos + static_cast<size_t>(i)];
    m_pos += 4;
    return v;
}

int64_t ArchiveReader::ReadI64()
{
    if (!Need(8))
        return 0;
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | m_data[m_pos + static_cast<size_t>(i)];
    m_pos += 8;
    return static_cast<int64_t>(v);
}

uint32_t ArchiveReader::ReadCount(size_t minElementBytes)
{
    uint32_t n = ReadU16();
    if (n == 0xFFFF)
        n = ReadU32();
    if (m_failed)
        return 0;
    // Example: with 10 bytes left and elements of at least 4 bytes, a count of 2 passes and 3
    // fails, since 10 / 4 = 2. A minimum of 0 skips this check.
    if (minElementBytes > 0 && n > Remaining() / minElementBytes) {
        Fail("count larger than the data left");
        return 0;
    }
    return n;
}

uint32_t ArchiveReader::ReadStringLength(bool& unicode)
{
    // Length forms: byte < 0xFF; 0xFF + word < 0xFFFE; 0xFF + 0xFFFF + dword.
    // The word 0xFFFE marks UTF-16 text, after which the length follows.
    unicode = false;
    // Loops so that the Unicode marker can come before any of the length forms; a second marker
    // fails.
    for (;;) {
        const uint8_t b = ReadU8();
        if (b < 0xFF)
            return b;
        const uint16_t w = ReadU16();
        if (w == 0xFFFE) {
            if (unicode) {
                Fail("malformed string length");
                return 0;
            }
            unicode = true;
            continue;
        }
        if (w == 0xFFFF)
            return ReadU32();
        return w;
    }
}

std::u16string ArchiveReader::ReadString16()
{
    bool unicode = false;
    const uint32_t n = ReadStringLength(unicode);
    if (m_failed)
        return {};
    const size_t unit = unicode ? 2 : 1;
    // Checked before resize, so a bogus length never allocates: for example, 9 bytes left can hold
    // at most 4 UTF-16 units.
    if (n > Remaining() / unit) {
        Fail("string longer than the data left");
        return {};
    }
    std::u16string s;
    s.resize(n);
    // Without the marker, each byte is widened to one char16_t as it stands.
    for (uint32_t i = 0; i < n; ++i)
        s[i] = unicode ? static_cast<char16_t>(ReadU16()) : static_cast<char16_t>(ReadU8());
    return s;
}

std::string ArchiveReader::ReadString()
{
    return Utf16ToUtf8(ReadString16());
}

bool ArchiveReader::ReadObjectTag(std::string_view className)
{
    const uint16_t tag = ReadU16();
    if (m_failed)
        return false;
    if (tag == kNullTag) {
        Fail("null object where an object is expected");
        return false;
    }
    if (tag == kNewClassTag) {
        const uint16_t schema = ReadU16();
        const uint16_t len = ReadU16();
        if (!Need(len))
            return false;
        std::string name(reinterpret_cast<const char*>(m_data.data() + m_pos), len);
        m_pos += len;
        // The name is consumed before the schema check so that the message can name the class.
        if (schema != kSchema) {
            Fail("unsupported schema of class " + name);
            return false;
        }
        if (name != className) {
            Fail("unexpected class " + name + ", expected " + std::string(className));
            return false;
        }
        // Mirrors WriteObjectTag: the class takes one index and this object takes the next.
        m_classes.emplace_back(m_nextIndex++, std::move(name));
        ++m_nextIndex;
        return true;
    }
    uint32_t index = 0;
    if (tag == kBigObjectTag) {
        const uint32_t big = ReadU32();
        if (m_failed)
            return false;
        if (!(big & kBigClassTag)) {
            Fail("object back-reference where a new object is expected");
            return false;
        }
        index = big & ~kBigClassTag;
    } else if (tag & kClassTag) {
        index = tag & ~kClassTag;
    } else {
        Fail("object back-reference where a new object is expected");
        return false;
    }
    const auto it = std::find_if(m_classes.begin(), m_classes.end(),
                                 [index](const auto& c) { return c.first == index; });
    // An index that was counted for an object rather than a class has no entry, so it ends here.
    if (it == m_classes.end()) {
        Fail("unknown class tag");
        return false;
    }
    if (it->second != className) {
        Fail("unexpected class " + it->second + ", expected " + std::string(className));
        return false;
    }
    ++m_nextIndex;
    return true;
}

} // namespace brontel
