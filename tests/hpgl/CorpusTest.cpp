// Every HP-GL file of the shared sample corpus reads without an error.
// The corpus is not part of the repository; without it the test skips.
#include "import/hpgl/CHpglFile.h"

#include "FixtureFont.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace brontel;

TEST(Corpus, EverySampleReads)
{
    const std::filesystem::path dir = std::filesystem::path(BRONTEL_SAMPLES) / "hpgl";
    if (!std::filesystem::is_directory(dir))
        GTEST_SKIP() << "no sample corpus at " << dir;
    test::TempDir home;  // the shipped fonts are written here
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        CHpglFile reader(home.Dir());
        reader.path = entry.path().string();
        ASSERT_EQ(reader.Read(), kHpglOk) << reader.path;
        COnePage page;
        reader.BuildPage(page, true);
        page.Clean();
        page.CalcExtents();
        page.Normalize();
        EXPECT_EQ(page.m_strFile, reader.path);
        // The two garment markers are the reason the reader exists.
        const std::string name = entry.path().filename().string();
        if (name.starts_with("fabric_nesting_")) {
            EXPECT_GT(page.m_curves.size(), 10000u) << name;
        }
    }
    EXPECT_GT(files, 0);
}
