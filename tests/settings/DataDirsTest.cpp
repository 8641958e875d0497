#include "settings/DataDirs.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace brontel;
using brontel::test::TempDir;

namespace {

namespace fs = std::filesystem;

// `setting` and `expected` may start with APP/ (the program directory) or
// OUT/ (an existing directory outside it); expected "default" is the
// program's own subdirectory.
struct DirCase {
    const char* name;
    std::string setting;
    std::string expected;
};

void PrintTo(const DirCase& c, std::ostream* os)
{
    *os << c.name;
}

class DataDirsTest : public testing::TestWithParam<DirCase> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_app.Path().empty());
        ASSERT_FALSE(m_out.Path().empty());
        fs::create_directory(m_out.Path() + "plots");
        brontel::test::WriteText(m_out.Path() + "file", "x");
        m_settings.SetAppDir(m_app.Path());
    }

    std::string Expand(const std::string& s) const
    {
        if (s.rfind("APP/", 0) == 0)
            return m_app.Path() + s.substr(4);
        if (s.rfind("OUT/", 0) == 0)
            return m_out.Path() + s.substr(4);
        return s;
    }

    TempDir m_app;
    TempDir m_out;
    CSettings m_settings;
};

TEST_P(DataDirsTest, KeepsAValidDirectoryElseFallsBack)
{
    const DirCase& c = GetParam();
    m_settings.m_strDataDirMm = Expand(c.setting);
    m_settings.m_strDataDirMil = Expand(c.setting);
    ASSERT_TRUE(SetUpDataDirs(m_settings).ok);

    const bool fallback = c.expected == "default";
    EXPECT_EQ(m_settings.m_strDataDirMm, fallback ? m_app.Path() + "PlotDirMm/" : Expand(c.expected));
    EXPECT_EQ(m_settings.m_strDataDirMil, fallback ? m_app.Path() + "PlotDirMil/" : Expand(c.expected));
    EXPECT_EQ(m_settings.m_strBakDirMm, m_settings.m_strDataDirMm + "bak/");
    EXPECT_EQ(m_settings.m_strBakDirMil, m_settings.m_strDataDirMil + "bak/");
    for (const std::string* dir : {&m_settings.m_strDataDirMm, &m_settings.m_strDataDirMil,
                                   &m_settings.m_strBakDirMm, &m_settings.m_strBakDirMil})
        EXPECT_TRUE(fs::is_directory(*dir)) << *dir;
}

INSTANTIATE_TEST_SUITE_P(Cases, DataDirsTest,
    testing::Values(
        DirCase {"Empty", "", "default"},
        DirCase {"Existing", "OUT/plots/", "OUT/plots/"},
        DirCase {"WithoutTrailingSlash", "OUT/plots", "OUT/plots/"},
        DirCase {"Missing", "OUT/none/", "default"},
        DirCase {"RegularFile", "OUT/file", "default"},
        DirCase {"ProgramDir", "APP/", "default"},
        DirCase {"ProgramDirSpelledOtherwise", "APP/./", "default"},
        DirCase {"TooShort", "/", "default"}),
    [](const testing::TestParamInfo<DirCase>& info) { return std::string(info.param.name); });

TEST(DataDirs, UncreatableDirectoriesAreReportedButSet)
{
    CSettings settings;
    settings.SetAppDir("/nonexistent-brontel-dir/");
    const SettingsStatus status = SetUpDataDirs(settings);
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.error.find("/nonexistent-brontel-dir/PlotDirMm/"), std::string::npos);
    EXPECT_EQ(settings.m_strBakDirMil, "/nonexistent-brontel-dir/PlotDirMil/bak/");
}

} // namespace
