// A program directory without its font files gets them back, byte for byte
// as shipped, the next time a plot file is read.
#include "import/font/FontFiles.h"
#include "import/hpgl/CHpglFile.h"
#include "import/hpgl/HpglResult.h"
#include "platform/FileUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace brontel {
namespace {

namespace fs = std::filesystem;

struct Deleted {
    const char* label;
    std::vector<const char*> files;
};

void PrintTo(const Deleted& d, std::ostream* os)
{
    *os << d.label;
}

class FontRewrite : public testing::TestWithParam<Deleted> {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("brontel_fonts_shipped_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        ASSERT_TRUE(fs::create_directories(m_dir));
        // A label with hanzi (GB2312) and Latin letters, so both fonts are used.
        std::ofstream plt(m_dir / "label.plt", std::ios::binary);
        plt << "IN;SP1;PU400,400;LB\xC5\xE7\xC4\xAB ABC 123\x03;PU;";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    int ReadLabel(size_t* ops)
    {
        CHpglFile reader(m_dir.string() + "/");
        reader.path = (m_dir / "label.plt").string();
        const int result = reader.Read();
        *ops = reader.Ops().Size();
        return result;
    }

    bool SameAs(const char* name, std::span<const uint8_t> embedded)
    {
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile((m_dir / name).string(), bytes))
            return false;
        return std::equal(bytes.begin(), bytes.end(), embedded.begin(), embedded.end());
    }

    fs::path m_dir;
};

TEST_P(FontRewrite, DeletedFontFilesAreWrittenAgainAsShipped)
{
    size_t ops = 0;
    ASSERT_EQ(ReadLabel(&ops), 0);  // the first read writes both files into the empty directory
    for (const char* name : GetParam().files)
        ASSERT_TRUE(fs::remove(m_dir / name)) << name;

    size_t opsAgain = 0;
    ASSERT_EQ(ReadLabel(&opsAgain), 0);
    EXPECT_TRUE(SameAs(kFontHzFile, EmbeddedFontHz()));
    EXPECT_TRUE(SameAs(kFontEnFile, EmbeddedFontEn()));
    EXPECT_GT(opsAgain, 10U) << "the label drew no strokes";
    EXPECT_EQ(opsAgain, ops);
}

INSTANTIATE_TEST_SUITE_P(Files, FontRewrite,
                         testing::Values(Deleted{"Both", {kFontHzFile, kFontEnFile}},
                                         Deleted{"TwoByte", {kFontHzFile}},
                                         Deleted{"SingleByte", {kFontEnFile}}),
                         [](const testing::TestParamInfo<Deleted>& info) { return std::string(info.param.label); });

} // namespace
} // namespace brontel
