#pragma once
// Builds small DXF texts for the tests, one group pair at a time.
#include <string>
#include <string_view>

namespace brontel::test {

inline std::string P(int code, std::string_view value)
{
    std::string s = std::to_string(code);
    s += '\n';
    s += value;
    s += '\n';
    return s;
}

inline std::string Section(std::string_view name, const std::string& body)
{
    return P(0, "SECTION") + P(2, name) + body + P(0, "ENDSEC");
}

inline std::string Entities(const std::string& body) { return Section("ENTITIES", body) + P(0, "EOF"); }

inline std::string Table(std::string_view name, const std::string& entries)
{
    return P(0, "TABLE") + P(2, name) + P(70, "1") + entries + P(0, "ENDTAB");
}

inline std::string Ltype(std::string_view name) { return P(0, "LTYPE") + P(2, name) + P(70, "0"); }

inline std::string Layer(std::string_view name, std::string_view colour, std::string_view linetype = "CONTINUOUS")
{
    return P(0, "LAYER") + P(2, name) + P(70, "0") + P(62, colour) + P(6, linetype);
}

inline std::string Line(std::string_view x1, std::string_view y1, std::string_view x2, std::string_view y2,
                        const std::string& extra = "")
{
    return P(0, "LINE") + extra + P(10, x1) + P(20, y1) + P(30, "0") + P(11, x2) + P(21, y2) + P(31, "0");
}

inline std::string Block(std::string_view name, const std::string& body)
{
    return P(0, "BLOCK") + P(8, "0") + P(2, name) + P(70, "0") + P(10, "0") + P(20, "0") + P(30, "0") + body +
           P(0, "ENDBLK") + P(8, "0");
}

inline std::string Insert(std::string_view block, const std::string& extra = "")
{
    return P(0, "INSERT") + extra + P(2, block) + P(10, "5") + P(20, "5") + P(30, "0");
}

// The same text with every LF replaced by eol.
inline std::string WithEol(std::string_view lf, std::string_view eol)
{
    std::string out;
    for (const char c : lf) {
        if (c == '\n')
            out += eol;
        else
            out += c;
    }
    return out;
}

} // namespace brontel::test
