#include "settings/SettingKeys.h"
#include "settings/Startup.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using namespace brontel;
using brontel::test::TempDir;
using brontel::test::WriteText;

namespace {

namespace fs = std::filesystem;

class StartupTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_app.Path().empty());
        ASSERT_FALSE(m_out.Path().empty());
        m_options.home = m_app.Path();
    }

    TempDir m_app;
    TempDir m_out;
    StartupOptions m_options;
};

TEST_F(StartupTest, ReadsTheFileThenOverridesThenSetsUpDirectories)
{
    WriteText(m_app.Path() + "Brontel.ini",
              "[Para]\n"
              "MachineIP=16777343\n"
              "PaperLenMm=3000\n"
              "DataDirMm=" + m_out.Path() + "\n");
    // An overridden directory is checked like one from the file: the program
    // directory is refused.
    m_options.overrides = {"autostart=0", "DataDirMil=" + m_app.Path()};

    const StartupResult r = StartUp(m_options);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.warnings.empty());
    const CSettings& s = *r.settings;
    EXPECT_EQ(s.m_strAppDir, m_app.Path());
    EXPECT_EQ(s.m_strAutoTaskFile, m_app.Path() + "last2_10_11.sptask");
    EXPECT_EQ(s.m_nPaperLenMm, 3000);
    EXPECT_EQ(s.m_bAutoStart, 0);
    EXPECT_EQ(s.m_bAutoDelFinish, 1);
    EXPECT_EQ(s.m_strDataDirMm, m_out.Path());
    EXPECT_EQ(s.m_strBakDirMm, m_out.Path() + "bak/");
    EXPECT_EQ(s.m_strDataDirMil, m_app.Path() + "PlotDirMil/");
    EXPECT_TRUE(fs::is_directory(m_out.Path() + "bak"));
    EXPECT_TRUE(fs::is_directory(m_app.Path() + "PlotDirMil/bak"));

    // Start-up defaults for the plotter's record, with the address from the file.
    const MachineParams expected = StartupDefaults(IpFromOctets(127, 0, 0, 1));
    EXPECT_EQ(std::memcmp(&r.machine, &expected, sizeof expected), 0);
}

TEST_F(StartupTest, WithoutAFileEverythingIsDefault)
{
    const StartupResult r = StartUp(m_options);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.settings->m_nPaperLenMm, 2500);
    EXPECT_EQ(r.settings->m_nDxfUnit, 40);
    EXPECT_EQ(r.machine.ipAddress, kDefaultMachineIp);
    EXPECT_EQ(r.machine.wMachineLenMm, 2106);
    EXPECT_TRUE(fs::is_directory(m_app.Path() + "PlotDirMm/bak"));
    EXPECT_TRUE(fs::is_directory(m_app.Path() + "PlotDirMil/bak"));
    EXPECT_FALSE(fs::exists(m_app.Path() + "Brontel.ini"));  // start-up never writes it
}

TEST_F(StartupTest, UnknownOverrideStopsTheStart)
{
    m_options.overrides = {"PaperLenMm=3000", "Papr=1"};
    const StartupResult r = StartUp(m_options);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("Papr"), std::string::npos);
    EXPECT_FALSE(r.settings);
}

TEST_F(StartupTest, MissingProgramDirectoryStopsTheStart)
{
    m_options.home = m_app.Path() + "absent";
    const StartupResult r = StartUp(m_options);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("absent"), std::string::npos);
}

TEST_F(StartupTest, UnreadableFileIsAWarning)
{
    fs::create_directory(m_app.Path() + "Brontel.ini");
    const StartupResult r = StartUp(m_options);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("Brontel.ini"), std::string::npos);
}

} // namespace
