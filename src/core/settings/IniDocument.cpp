#include "settings/IniDocument.h"

#include "platform/Utf.h"
#include "settings/ProfileValue.h"

namespace brontel {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

IniDocument::Line IniDocument::ParseLine(std::string text)
{
    Line line;
    line.text = std::move(text);
    const std::string_view body = Trim(line.text);
    if (body.empty())
        return line;
    if (body.front() == '[') {
        // The name runs to the last ']' on the line, as the profile functions take it.
        const size_t close = body.rfind(']');
        if (close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = std::string(Trim(body.substr(1, close - 1)));
        }
        return line;
    }
    line.kind = LineKind::Key;
    const size_t eq = line.text.find('=');
    if (eq == std::string::npos) {
        line.name = std::string(body);
    } else {
        line.name = std::string(Trim(std::string_view(line.text).substr(0, eq)));
        line.valuePos = eq + 1;
    }
    return line;
}

IniDocument IniDocument::Parse(std::span<const uint8_t> bytes)
{
    IniDocument doc;
    std::string text;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        doc.m_encoding = Encoding::Utf16Le;
        std::u16string wide;
        wide.reserve(bytes.size() / 2);
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            wide.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
        text = Utf16ToUtf8(wide);
    } else if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        doc.m_encoding = Encoding::Utf8Bom;
        text.assign(bytes.begin() + 3, bytes.end());
    } else {
        text.assign(bytes.begin(), bytes.end());
    }

    const size_t firstEol = text.find('\n');
    if (firstEol != std::string::npos && firstEol > 0 && text[firstEol - 1] == '\r')
        doc.m_eol = "\r\n";

    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t lineEnd = end;
        if (lineEnd > start && text[lineEnd - 1] == '\r')
            --lineEnd;
        doc.m_lines.push_back(ParseLine(text.substr(start, lineEnd - start)));
        start = end + 1;
    }
    return doc;
}

std::vector<uint8_t> IniDocument::Serialize() const
{
    std::string text;
    for (const Line& line : m_lines) {
        text += line.text;
        text += m_eol;
    }
    std::vector<uint8_t> out;
    out.reserve(3 + text.size() * 2);
    switch (m_encoding) {
    case Encoding::Utf16Le: {
        const std::u16string wide = Utf8ToUtf16(text);
        out.push_back(0xFF);
        out.push_back(0xFE);
        for (const char16_t c : wide) {
            out.push_back(static_cast<uint8_t>(c & 0xFF));
            out.push_back(static_cast<uint8_t>(c >> 8));
        }
        return out;
    }
    case Encoding::Utf8Bom:
        out.push_back(0xEF);
        out.push_back(0xBB);
        out.push_back(0xBF);
        break;
    case Encoding::Utf8:
        break;
    }
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

std::optional<std::pair<size_t, size_t>> IniDocument::FindSection(std::string_view section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind != LineKind::Section || !EqualsIgnoreAsciiCase(m_lines[i].name, section))
            continue;
        size_t end = i + 1;
        while (end < m_lines.size() && m_lines[end].kind != LineKind::Section)
            ++end;
        return std::make_pair(i, end);
    }
    return std::nullopt;
}

std::optional<size_t> IniDocument::FindKey(std::pair<size_t, size_t> range, std::string_view key) const
{
    for (size_t i = range.first + 1; i < range.second; ++i) {
        if (m_lines[i].kind == LineKind::Key && EqualsIgnoreAsciiCase(m_lines[i].name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const
{
    const auto range = FindSection(section);
    if (!range)
        return std::nullopt;
    const auto index = FindKey(*range, key);
    if (!index)
        return std::nullopt;
    const Line& line = m_lines[*index];
    if (line.valuePos == std::string::npos)
        return std::string();
    return ProfileString(std::string_view(line.text).substr(line.valuePos));
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    const auto breaksLine = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    if (breaksLine(section) || breaksLine(key) || breaksLine(value) || Trim(section).empty()
        || Trim(key).empty() || section.find(']') != std::string_view::npos
        || key.find('=') != std::string_view::npos || key.front() == '[')
        return false;
    auto range = FindSection(section);
    if (!range) {
        m_lines.push_back(ParseLine("[" + std::string(section) + "]"));
        range = std::make_pair(m_lines.size() - 1, m_lines.size());
    }
    if (const auto index = FindKey(*range, key)) {
        // Keep the spelling the file already uses for the key.
        const std::string name = m_lines[*index].name;
        m_lines[*index] = ParseLine(name + "=" + std::string(value));
        return true;
    }
    size_t insertAt = range->first + 1;
    for (size_t i = range->first + 1; i < range->second; ++i) {
        if (!Trim(m_lines[i].text).empty())
            insertAt = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   ParseLine(std::string(key) + "=" + std::string(value)));
    return true;
}

} // namespace brontel
