#include "import/hpgl/HpglScanner.h"

#include "import/hpgl/HpglNumber.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace brontel {

namespace {

constexpr uint8_t kEsc = 27;

enum ByteClass : uint8_t { kOther, kDigit, kNumber, kLetter, kSemicolon, kEscape };

constexpr std::array<uint8_t, 256> kClass = [] {
    std::array<uint8_t, 256> t{};
    for (int c = '0'; c <= '9'; ++c)
        t[c] = kDigit;
    t['.'] = t['+'] = t['-'] = kNumber;
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = t[c + 32] = kLetter;
    t[';'] = kSemicolon;
    t[kEsc] = kEscape;
    return t;
}();

inline bool IsNumberByte(uint8_t b) { return kClass[b] == kDigit || kClass[b] == kNumber; }
inline bool IsLetter(uint8_t b) { return kClass[b] == kLetter; }
inline uint8_t Upper(uint8_t b) { return b >= 'a' ? static_cast<uint8_t>(b - 32) : b; }

} // namespace

void HpglScanner::Reset()
{
    m_state = State::Name;
    m_name = 0;
    m_held = 0;
    m_byTerminator = kDefaultTerminator;
    m_byLabelMode = 1;
    m_bInToken = false;
    m_escapeLeft = 0;
    m_params.clear();
    m_token.clear();
    m_label.clear();
}

void HpglScanner::EnterCommand(uint16_t name)
{
    m_name = name;
    switch (name) {
    case HpglName('L', 'B'):
        m_label.clear();
        m_state = State::Label;
        break;
    case HpglName('D', 'T'):
        m_state = State::DtFirst;
        break;
    case HpglName('D', 'F'):
        m_state = State::NoParam;
        break;
    default:
        m_state = State::Numeric;
        break;
    }
}

void HpglScanner::ExecuteCommand()
{
    // The terminator belongs to the scanner, so the part of DF and IN that
    // restores it is done here.
    if (m_name == HpglName('D', 'F') || m_name == HpglName('I', 'N')) {
        m_byTerminator = kDefaultTerminator;
        m_byLabelMode = 1;
    }
    m_sink.Execute({m_name, m_params, {}});
    m_params.clear();
}

void HpglScanner::FinishLabel(bool terminatorSeen)
{
    if (terminatorSeen && m_byLabelMode == 0)
        m_label.push_back(static_cast<char>(m_byTerminator));
    m_sink.Execute({m_name, {}, m_label});
    m_params.clear();
}

size_t HpglScanner::ContinueToken(const uint8_t* p, size_t n)
{
    size_t j = 0;
    while (j < n && IsNumberByte(p[j]))
        ++j;
    m_token.append(reinterpret_cast<const char*>(p), j);
    if (j == n)
        return n;
    m_params.push_back(ParseHpglNumber(m_token.data(), m_token.data() + m_token.size()));
    m_token.clear();
    m_bInToken = false;
    return j;
}

size_t HpglScanner::ScanNumeric(const uint8_t* p, size_t i, size_t n)
{
    while (i < n) {
        const uint8_t b = p[i];
        const uint8_t cls = kClass[b];
        if (cls == kDigit || cls == kNumber) {
            // Fast path for plain integers, which is nearly every number in
            // a marker: digits are accumulated while the token is found.
            size_t j = i + (b == '-' ? 1 : 0);
            const size_t digits = j;
            uint64_t v = 0;
            while (j < n && kClass[p[j]] == kDigit) {
                v = v * 10 + static_cast<unsigned>(p[j] - '0');
                ++j;
            }
            if (j < n && !IsNumberByte(p[j]) && j > digits && j - digits <= 18) {
                const double d = static_cast<double>(v);
                m_params.push_back(b == '-' ? -d : d);
                i = j;
                continue;
            }
            while (j < n && IsNumberByte(p[j]))
                ++j;
            if (j == n) {
                // The token may go on in the next chunk.
                m_token.assign(reinterpret_cast<const char*>(p + i), n - i);
                m_bInToken = true;
                return n;
            }
            m_params.push_back(ParseHpglNumber(reinterpret_cast<const char*>(p + i),
                                               reinterpret_cast<const char*>(p + j)));
            i = j;
            continue;
        }
        ++i;
        if (cls == kSemicolon) {
            ExecuteCommand();
            m_state = State::Name;
            return i;
        }
        if (cls == kLetter) {
            ExecuteCommand();
            m_held = Upper(b);
            m_state = State::NameOne;
            return i;
        }
        if (cls == kEscape) {
            ExecuteCommand();
            m_escapeLeft = 4;
            m_state = State::Escape;
            return i;
        }
        // Anything else only separates.
    }
    return i;
}

size_t HpglScanner::ScanLabel(const uint8_t* p, size_t i, size_t n)
{
    const void* t = std::memchr(p + i, m_byTerminator, n - i);
    const size_t end = t != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(t) - p) : n;
    m_label.append(reinterpret_cast<const char*>(p + i), end - i);
    if (t == nullptr)
        return n;
    m_state = State::LabelEnd;
    return end + 1;
}

bool HpglScanner::Feed(const uint8_t* p, size_t n)
{
    size_t i = 0;
    if (m_bInToken)
        i = ContinueToken(p, n);
    while (i < n) {
        switch (m_state) {
        case State::Name: {
            const uint8_t b = p[i++];
            if (IsLetter(b)) {
                m_held = Upper(b);
                m_state = State::NameOne;
            } else if (b == kEsc) {
                m_escapeLeft = 4;
                m_state = State::Escape;
            }
            break;
        }
        case State::NameOne: {
            // A byte other than a letter loses the held letter and is itself ignored.
            const uint8_t b = p[i++];
            if (IsLetter(b))
                EnterCommand(HpglName(static_cast<char>(m_held), static_cast<char>(Upper(b))));
            else
                m_state = State::Name;
            break;
        }
        case State::Numeric:
            i = ScanNumeric(p, i, n);
            break;
        case State::NoParam: {
            const uint8_t b = p[i++];
            if (b == ';') {
                ExecuteCommand();
                m_state = State::Name;
            } else if (IsLetter(b)) {
                ExecuteCommand();
                m_held = Upper(b);
                m_state = State::NameOne;
            } else if (IsNumberByte(b)) {
                m_state = State::Stopped;
                return false;
            }
            break;
        }
        case State::Escape: {
            const size_t skip = std::min(m_escapeLeft, n - i);
            i += skip;
            m_escapeLeft -= skip;
            if (m_escapeLeft == 0)
                m_state = State::Name;
            break;
        }
        case State::Label:
            i = ScanLabel(p, i, n);
            break;
        case State::LabelEnd:
            if (p[i] == 'L') {
                ++i;
                m_state = State::LabelEndL;
            } else {
                FinishLabel(true);
                m_state = State::Name;  // the byte is read again as the start of a name
            }
            break;
        case State::LabelEndL:
            if (p[i] == 'B') {
                ++i;
                m_state = State::Label;
            } else {
                FinishLabel(true);
                m_held = 'L';  // the 'L' starts the next name; this byte is read again
                m_state = State::NameOne;
            }
            break;
        case State::DtFirst: {
            const uint8_t b = p[i++];
            if (b == ';') {
                m_byTerminator = kDefaultTerminator;
                m_byLabelMode = 1;
                m_state = State::Name;
            } else if (b == 0 || b == 5 || b == kEsc) {
                m_state = State::Name;
            } else {
                m_byTerminator = b;
                m_state = State::DtTerm;
            }
            break;
        }
        case State::DtTerm:
            if (p[i] == ',') {
                ++i;
                m_state = State::DtComma;
            } else {
                m_byLabelMode = 1;
                m_state = State::Name;
            }
            break;
        case State::DtComma:
            if (p[i] == '0' || p[i] == '1') {
                m_byLabelMode = static_cast<uint8_t>(p[i] - '0');
                ++i;
            } else {
                m_byLabelMode = 1;
            }
            m_state = State::Name;
            break;
        case State::Stopped:
            return false;
        }
    }
    return true;
}

void HpglScanner::Finish()
{
    switch (m_state) {
    case State::Numeric:
        if (m_bInToken) {
            m_params.push_back(ParseHpglNumber(m_token.data(), m_token.data() + m_token.size()));
            m_token.clear();
            m_bInToken = false;
        }
        ExecuteCommand();
        break;
    case State::NoParam:
        ExecuteCommand();
        break;
    case State::Label:
        FinishLabel(false);
        break;
    case State::LabelEnd:
    case State::LabelEndL:
        FinishLabel(true);
        break;
    case State::DtTerm:
    case State::DtComma:
        m_byLabelMode = 1;
        break;
    default:
        break;
    }
    if (m_state != State::Stopped)
        m_state = State::Name;
}

} // namespace brontel
