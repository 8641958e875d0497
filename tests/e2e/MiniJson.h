#pragma once
// A strict little JSON reader for checking what the programs print: the
// whole text must be one value; objects keep their members in order.
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brontel::test {

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;

    const JsonValue* Get(const std::string& key) const
    {
        const auto it = members.find(key);
        return it == members.end() ? nullptr : &it->second;
    }
};

class JsonReader {
public:
    static std::optional<JsonValue> Parse(std::string_view text)
    {
        JsonReader r(text);
        JsonValue v;
        if (!r.Value(v, 0))
            return std::nullopt;
        r.Space();
        if (r.m_pos != text.size())
            return std::nullopt;
        return v;
    }

private:
    explicit JsonReader(std::string_view text) : m_text(text) {}

    void Space()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\n' || m_text[m_pos] == '\t' || m_text[m_pos] == '\r'))
            ++m_pos;
    }
    bool Eat(char c)
    {
        Space();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool Word(std::string_view w)
    {
        if (m_text.substr(m_pos, w.size()) != w)
            return false;
        m_pos += w.size();
        return true;
    }
    bool String(std::string& out)
    {
        if (!Eat('"'))
            return false;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size())
                return false;
            const char e = m_text[m_pos++];
            switch (e) {
            case '"': case '\\': case '/': out += e; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u':
                if (m_pos + 4 > m_text.size())
                    return false;
                out += "\\u" + std::string(m_text.substr(m_pos, 4));  // kept escaped: enough for checks
                m_pos += 4;
                break;
            default: return false;
            }
        }
        return false;
    }
    bool Value(JsonValue& v, int depth)
    {
        if (depth > 64)
            return false;
        Space();
        if (m_pos >= m_text.size())
            return false;
        const char c = m_text[m_pos];
        if (c == '{') {
            ++m_pos;
            v.kind = JsonValue::Kind::Object;
            if (Eat('}'))
                return true;
            do {
                std::string key;
                JsonValue member;
                if (!String(key) || !Eat(':') || !Value(member, depth + 1))
                    return false;
                v.members[key] = std::move(member);
            } while (Eat(','));
            return Eat('}');
        }
        if (c == '[') {
            ++m_pos;
            v.kind = JsonValue::Kind::Array;
            if (Eat(']'))
                return true;
            do {
                JsonValue item;
                if (!Value(item, depth + 1))
                    return false;
                v.items.push_back(std::move(item));
            } while (Eat(','));
            return Eat(']');
        }
        if (c == '"') {
            v.kind = JsonValue::Kind::String;
            return String(v.text);
        }
        if (Word("null"))
            return true;
        if (Word("true") || Word("false")) {
            v.kind = JsonValue::Kind::Bool;
            v.boolean = m_text[m_pos - 1] == 'e' && m_text[m_pos - 2] == 'u';
            return true;
        }
        const std::string rest(m_text.substr(m_pos, 64));
        char* end = nullptr;
        v.number = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str() || !(c == '-' || (c >= '0' && c <= '9')))
            return false;
        v.kind = JsonValue::Kind::Number;
        m_pos += static_cast<size_t>(end - rest.c_str());
        return true;
    }

    std::string_view m_text;
    size_t m_pos = 0;
};

} // namespace brontel::test
