#pragma once
// An INI file held as its lines, so that rewriting a few keys keeps every
// other line, section and comment where it was. Section and key names compare
// without regard to ASCII case; lookups follow the Windows profile functions:
// only the first section of a name is searched, and the first key in it wins.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brontel {

class IniDocument {
public:
    // Never fails: any byte sequence is some set of lines. A UTF-8 or UTF-16LE
    // byte-order mark and CRLF line ends are remembered and written back.
    static IniDocument Parse(std::span<const uint8_t> bytes);
    std::vector<uint8_t> Serialize() const;

    // The value as the profile functions return it (blanks and one pair of
    // quotes removed); empty for a key line without '='; nullopt when the
    // section or the key is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // Rewrites the key's line as "Key=value" in place, or adds it after the
    // last non-blank line of the section, or appends the section at the end.
    // Refuses (false, nothing changed) names or values that would not read
    // back as the same key: line breaks, '=' or ']' in names, empty names.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

private:
    enum class LineKind { Other, Section, Key };
    enum class Encoding { Utf8, Utf8Bom, Utf16Le };

    struct Line {
        std::string text;  // without its line end
        LineKind kind = LineKind::Other;
        std::string name;  // section or key name, trimmed
        size_t valuePos = std::string::npos;  // first character after '='
    };

    static Line ParseLine(std::string text);
    // Index of the first header of `section` and one past its last line.
    std::optional<std::pair<size_t, size_t>> FindSection(std::string_view section) const;
    std::optional<size_t> FindKey(std::pair<size_t, size_t> range, std::string_view key) const;

    std::vector<Line> m_lines;
    Encoding m_encoding = Encoding::Utf8;
    std::string m_eol = "\n";
};

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

} // namespace brontel
