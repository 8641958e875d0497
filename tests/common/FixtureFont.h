#pragma once
// Small stroke fonts written by the tests themselves, so that no test
// depends on the glyph shapes of the shipped fonts.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace brontel::test {

struct FixtureGlyph {
    uint16_t code;
    uint16_t width;  // single-byte font only
    std::vector<uint8_t> data;
};

inline void PutU16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutU32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Glyphs must be sorted by code.
inline std::vector<uint8_t> BuildEnFont(uint16_t h1, uint16_t h2, const std::vector<FixtureGlyph>& glyphs)
{
    std::vector<uint8_t> b;
    PutU16(b, h1);
    PutU16(b, h2);
    PutU16(b, 7);
    PutU32(b, static_cast<uint32_t>(glyphs.size()));
    uint32_t offset = static_cast<uint32_t>(10 + 10 * glyphs.size());
    for (const auto& g : glyphs) {
        PutU16(b, g.code);
        PutU16(b, static_cast<uint16_t>(g.data.size()));
        PutU16(b, g.width);
        PutU32(b, offset);
        offset += static_cast<uint32_t>(g.data.size());
    }
    for (const auto& g : glyphs)
        b.insert(b.end(), g.data.begin(), g.data.end());
    return b;
}

inline std::vector<uint8_t> BuildHzFont(uint16_t advance, uint16_t height, const std::vector<FixtureGlyph>& glyphs)
{
    std::vector<uint8_t> b;
    PutU16(b, advance);
    PutU16(b, height);
    PutU32(b, static_cast<uint32_t>(glyphs.size()));
    uint32_t offset = static_cast<uint32_t>(8 + 8 * glyphs.size());
    for (const auto& g : glyphs) {
        PutU16(b, g.code);
        PutU16(b, static_cast<uint16_t>(g.data.size()));
        PutU32(b, offset);
        offset += static_cast<uint32_t>(g.data.size());
    }
    for (const auto& g : glyphs)
        b.insert(b.end(), g.data.begin(), g.data.end());
    return b;
}

// The standard fixture: heights 4 + 22 and 16 x 16, so F = 416 local units.
// Single-byte: space (32, width 10, no strokes), 'A' (65, width 11):
// (0,0) -> (5,20) -> (10,0) in font units, 'B' (66, width 11): (0,0) ->
// (0,20). Two-byte: 0xA1A1 (full-width space, no strokes) and 0xB0A1:
// (0,0) -> (16,0).
inline std::vector<uint8_t> FixtureEnFont()
{
    return BuildEnFont(4, 22, {
        {32, 10, {}},
        {65, 11, {0, 8, 5, 20, 8, 5, static_cast<uint8_t>(-20), 0}},
        {66, 11, {0, 8, 0, 20, 0}},
    });
}

inline std::vector<uint8_t> FixtureHzFont()
{
    return BuildHzFont(16, 16, {
        {0xA1A1, 0, {}},
        {0xB0A1, 0, {0, 8, 16, 0, 0}},
    });
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFixtureFonts(const std::filesystem::path& dir)
{
    WriteBytes(dir / "fon_en.bin", FixtureEnFont());
    WriteBytes(dir / "fon_hz.bin", FixtureHzFont());
}

// A fresh empty directory under the system temp dir, removed on destruction.
class TempDir {
public:
    TempDir()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "brontel-test-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = tmpl;
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The directory as the program expects it: with a trailing '/'.
    std::string Dir() const { return m_path.string() + "/"; }

private:
    std::filesystem::path m_path;
};

} // namespace brontel::test
