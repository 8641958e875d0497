#pragma once
// Splits DXF text into group pairs: a group-code line and a value line.
// A line ends at CR, at CR LF or at a lone LF, so files written on any
// platform split alike. Input comes through a caller-owned buffer in one
// forward pass; memory use does not depend on the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brontel {

class IDxfByteSource {
public:
    virtual ~IDxfByteSource() = default;
    // Fills up to size bytes; returns the count, 0 at the end, -1 on a read error.
    virtual long Read(uint8_t* dst, size_t size) = 0;
};

class CDxfGroupReader {
public:
    // Longest value kept; longer value lines are cut to this many bytes.
    static constexpr size_t kMaxValue = 511;

    CDxfGroupReader(IDxfByteSource& source, uint8_t* buffer, size_t capacity);

    // Reads the next pair; false at the end of the input (a code line without
    // its value line is dropped) or after a read error.
    bool Next();
    bool Failed() const { return m_bFailed; }

    int32_t Code() const { return m_nCode; }
    // Valid until the next call of Next().
    std::string_view Value() const { return m_value; }
    bool ValueIs(std::string_view keyword) const { return m_value == keyword; }

private:
    template <class Sink>
    bool ReadLine(Sink&& sink);
    bool Fill();

    IDxfByteSource& m_source;
    uint8_t* m_pBuf;
    size_t m_nCapacity;
    size_t m_nPos = 0;
    size_t m_nEnd = 0;
    bool m_bSkipLf = false;  // the previous line ended in CR
    bool m_bEof = false;
    bool m_bFailed = false;

    int32_t m_nCode = 0;
    std::string_view m_value;
    char m_copy[kMaxValue];  // a value split across two buffer fills
};

} // namespace brontel
