#include "import/dxf/DxfGroupReader.h"

#include "import/dxf/DxfNumber.h"

#include <cstring>

namespace brontel {

CDxfGroupReader::CDxfGroupReader(IDxfByteSource& source, uint8_t* buffer, size_t capacity)
    : m_source(source), m_pBuf(buffer), m_nCapacity(capacity)
{
}

bool CDxfGroupReader::Fill()
{
    if (m_bEof || m_bFailed)
        return false;
    const long n = m_source.Read(m_pBuf, m_nCapacity);
    if (n <= 0) {
        m_bEof = true;
        m_bFailed = n < 0;
        return false;
    }
    m_nPos = 0;
    m_nEnd = static_cast<size_t>(n);
    return true;
}

// Hands the line's bytes to sink in one or more pieces and consumes its end.
// Returns false when the input ended before any byte of the line.
template <class Sink>
bool CDxfGroupReader::ReadLine(Sink&& sink)
{
    bool any = false;
    for (;;) {
        if (m_nPos == m_nEnd && !Fill())
            return any && !m_bFailed;
        if (m_bSkipLf) {
            m_bSkipLf = false;
            if (m_pBuf[m_nPos] == '\n') {
                ++m_nPos;
                continue;
            }
        }
        any = true;
        const uint8_t* p = m_pBuf + m_nPos;
        const uint8_t* e = m_pBuf + m_nEnd;
        const uint8_t* q = p;
        while (q != e && *q != '\r' && *q != '\n')
            ++q;
        sink(std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(q - p)), q != e);
        if (q != e) {
            m_bSkipLf = *q == '\r';
            m_nPos = static_cast<size_t>(q - m_pBuf) + 1;
            return true;
        }
        m_nPos = m_nEnd;
    }
}

bool CDxfGroupReader::Next()
{
    CDecimalIntParser code;
    if (!ReadLine([&](std::string_view piece, bool) { code.Feed(piece); }))
        return false;
    m_nCode = code.Value();

    // The common case, a value line lying whole in the buffer, is used in
    // place; pieces of a line split by a refill are gathered in m_copy.
    size_t copied = 0;
    bool firstPiece = true;
    m_value = {};
    const bool gotValue = ReadLine([&](std::string_view piece, bool last) {
        if (firstPiece && last) {
            m_value = piece.substr(0, kMaxValue);
            return;
        }
        firstPiece = false;
        const size_t room = kMaxValue - copied;
        const size_t n = piece.size() < room ? piece.size() : room;
        std::memcpy(m_copy + copied, piece.data(), n);
        copied += n;
        m_value = std::string_view(m_copy, copied);
    });
    return gotValue;
}

} // namespace brontel
