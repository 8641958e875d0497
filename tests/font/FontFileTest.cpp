#include "import/font/FontFiles.h"

#include "FixtureFont.h"
#include "platform/FileUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace brontel;
using namespace brontel::test;

TEST(FontFiles, MissingFilesAreWrittenIdenticalToTheEmbeddedOnes)
{
    TempDir dir;
    CStrokeFont font;
    ASSERT_TRUE(LoadFontFiles(dir.Dir(), font));
    EXPECT_TRUE(font.IsLoaded());
    // Delete both and load again: both come back, byte for byte.
    std::filesystem::remove(dir.Path() / kFontHzFile);
    std::filesystem::remove(dir.Path() / kFontEnFile);
    ASSERT_TRUE(LoadFontFiles(dir.Dir(), font));
    std::vector<uint8_t> hz;
    std::vector<uint8_t> en;
    ASSERT_TRUE(ReadWholeFile((dir.Path() / kFontHzFile).string(), hz));
    ASSERT_TRUE(ReadWholeFile((dir.Path() / kFontEnFile).string(), en));
    const auto eh = EmbeddedFontHz();
    const auto ee = EmbeddedFontEn();
    EXPECT_EQ(hz, std::vector<uint8_t>(eh.begin(), eh.end()));
    EXPECT_EQ(en, std::vector<uint8_t>(ee.begin(), ee.end()));
}

TEST(FontFiles, ExistingFilesAreUsedAndNotOverwritten)
{
    TempDir dir;
    WriteFixtureFonts(dir.Path());
    CStrokeFont font;
    ASSERT_TRUE(LoadFontFiles(dir.Dir(), font));
    std::vector<uint8_t> en;
    ASSERT_TRUE(ReadWholeFile((dir.Path() / kFontEnFile).string(), en));
    EXPECT_EQ(en, FixtureEnFont());
    ASSERT_NE(font.FindEn('A'), nullptr);
    EXPECT_EQ(font.FindEn('A')->m_wWidth, 11);
    EXPECT_EQ(font.FindEn('Z'), nullptr);
    EXPECT_EQ(font.FullHeight(), 416);
}

TEST(FontFiles, UnwritableDirectoryFailsTheLoad)
{
    TempDir dir;
    CStrokeFont font;
    EXPECT_FALSE(LoadFontFiles(dir.Dir() + "missing/", font));
    EXPECT_FALSE(font.IsLoaded());
}

// Damaged font files are refused instead of being drawn from.
struct DamagedCase {
    const char* name;
    std::vector<uint8_t> hz;
    std::vector<uint8_t> en;
};

class DamagedFont : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFont, IsRefused)
{
    CStrokeFont font;
    EXPECT_FALSE(font.Parse(GetParam().hz, GetParam().en));
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_EQ(font.FindEn('A'), nullptr);
}

namespace {
std::vector<uint8_t> Cut(std::vector<uint8_t> b, size_t size)
{
    b.resize(size);
    return b;
}
std::vector<uint8_t> HzWithRecord(uint16_t length, uint32_t offset)
{
    std::vector<uint8_t> b;
    PutU16(b, 16);
    PutU16(b, 16);
    PutU32(b, 1);
    PutU16(b, 0xB0A1);
    PutU16(b, length);
    PutU32(b, offset);
    b.push_back(0);
    return b;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Fonts, DamagedFont,
    testing::Values(
        DamagedCase{"EmptyHz", {}, FixtureEnFont()},
        DamagedCase{"HzShorterThanHeader", Cut(FixtureHzFont(), 7), FixtureEnFont()},
        DamagedCase{"HzShorterThanIndex", Cut(FixtureHzFont(), 8 + 8 * 2 - 1), FixtureEnFont()},
        DamagedCase{"EnShorterThanHeader", FixtureHzFont(), Cut(FixtureEnFont(), 9)},
        DamagedCase{"EnShorterThanIndex", FixtureHzFont(), Cut(FixtureEnFont(), 10 + 10 * 3 - 1)},
        DamagedCase{"EnGlyphPastTheEnd", FixtureHzFont(), Cut(FixtureEnFont(), FixtureEnFont().size() - 1)},
        DamagedCase{"HzOffsetPastTheEnd", HzWithRecord(1, 17), FixtureEnFont()},
        DamagedCase{"HzHugeOffset", HzWithRecord(2, 0xFFFFFFFF), FixtureEnFont()},
        DamagedCase{"HugeCount", BuildHzFont(16, 16, {}), [] {
                        auto b = FixtureEnFont();
                        b[6] = b[7] = b[8] = b[9] = 0xFF;
                        return b;
                    }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontFiles, RecordEndingExactlyAtTheFileEndIsAccepted)
{
    CStrokeFont font;
    EXPECT_TRUE(font.Parse(HzWithRecord(1, 16), FixtureEnFont()));
}
