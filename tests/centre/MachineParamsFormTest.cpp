#include "centre/MachineParamsForm.h"
#include "centre/ParamsCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace brontel {
namespace {

namespace fs = std::filesystem;
using namespace paramctl;

MachineParams Record(uint8_t headSelect = 0)
{
    MachineParams mp = StartupDefaults(0x6401007F);  // 127.0.1.100
    mp.byHeadSelect = headSelect;
    return mp;
}

// Settings as read from a file: the DXF unit has its default.
struct TestSettings : CSettings {
    TestSettings() { m_nDxfUnit = 40; }
};

struct Stored {
    MachineParams mp;
    CSettings settings;
};

// The form's values stored into a fresh record and settings; fails the test
// when Check refuses.
void StoreInto(const MachineParamsForm& form, Stored& out)
{
    const auto refused = form.Check(1);
    ASSERT_FALSE(refused) << refused->id << ": " << refused->message;
    form.Store(out.mp, out.settings);
}

TEST(MachineParamsForm, ShowsTheRecordAndSettings)
{
    TestSettings s;
    s.m_nPaperLenMm = 1800;
    s.m_nDxfUnit = 40;
    MachineParamsForm form(Record(), s);
    EXPECT_EQ(form.Text(XCalib), "1000");
    EXPECT_EQ(form.Text(FeedPulses), "60.8");
    EXPECT_EQ(form.Text(CarriagePixels), "6.153");
    EXPECT_EQ(form.Text(MaxSpeed), "750");
    EXPECT_EQ(form.Text(PaperLen), "1800");
    EXPECT_EQ(form.Text(IpAddress), "127.0.1.100");
    EXPECT_TRUE(form.Checked(HeadOne));
    EXPECT_TRUE(form.Checked(HeadTwo));
    EXPECT_TRUE(form.Checked(Bidirectional));
}

// byHeadSelect shown as two boxes and stored back; values other than 1 and 2 are both heads.
struct HeadCase {
    uint8_t shown;
    bool one, two;
    uint8_t stored;
};
class HeadBoxes : public testing::TestWithParam<HeadCase> {};
TEST_P(HeadBoxes, MapBothWays)
{
    const HeadCase& c = GetParam();
    TestSettings s;
    MachineParamsForm form(Record(c.shown), s);
    EXPECT_EQ(form.Checked(HeadOne), c.one);
    EXPECT_EQ(form.Checked(HeadTwo), c.two);
    Stored out;
    StoreInto(form, out);
    EXPECT_EQ(out.mp.byHeadSelect, c.stored);
}
INSTANTIATE_TEST_SUITE_P(Cases, HeadBoxes,
                         testing::Values(HeadCase {0, true, true, 0}, HeadCase {1, true, false, 1},
                                         HeadCase {2, false, true, 2}, HeadCase {7, true, true, 0}));

TEST(MachineParamsForm, ClearingTheLastHeadTurnsTheOtherOn)
{
    TestSettings s;
    MachineParamsForm form(Record(1), s);  // head 1 only
    form.ToggleHead(HeadOne);
    EXPECT_FALSE(form.Checked(HeadOne));
    EXPECT_TRUE(form.Checked(HeadTwo));
    Stored out;
    StoreInto(form, out);
    EXPECT_EQ(out.mp.byHeadSelect, 2);
    form.ToggleHead(HeadTwo);
    EXPECT_TRUE(form.Checked(HeadOne));
    form.SetChecked(HeadOne, false);  // only through ToggleHead
    EXPECT_TRUE(form.Checked(HeadOne));
}

// What the operator types, and whether OK takes it.
struct InputCase {
    int id;
    const char* text;
    bool taken;
};
class Inputs : public testing::TestWithParam<InputCase> {};
TEST_P(Inputs, AreTakenOnlyWithinTheirRange)
{
    const InputCase& c = GetParam();
    TestSettings s;
    MachineParamsForm form(Record(), s);
    form.SetText(c.id, c.text);
    const auto refused = form.Check(1);
    EXPECT_EQ(!refused, c.taken) << c.text;
    if (refused) {
        EXPECT_EQ(refused->id, c.id);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, Inputs,
                         testing::Values(InputCase {MachineLen, "4000", true}, InputCase {MachineLen, "4001", false},
                                         InputCase {MachineLen, "499", false}, InputCase {MachineLen, "12a", false},
                                         InputCase {MachineLen, "", false}, InputCase {MachineLen, "1000.5", false},
                                         InputCase {LineWidth, " 20 ", true}, InputCase {LineWidth, "-1", false},
                                         InputCase {XCalib, "999.9", true}, InputCase {XCalib, "999,9", true},
                                         InputCase {XCalib, "5000.01", false}, InputCase {XCalib, "1e3", false},
                                         InputCase {FeedPulses, "29.99", false}, InputCase {Brake, "61", false},
                                         InputCase {DxfUnit, "4000", true}, InputCase {DxfUnit, "0", false},
                                         InputCase {PaperLen, "5001", false}, InputCase {IpAddress, "127.0.0.7", true},
                                         InputCase {IpAddress, "127.0.0.256", false},
                                         InputCase {IpAddress, "10.0.0", false}));

TEST(MachineParamsForm, RefusalShowsTheRangeInTheUsersLanguage)
{
    TestSettings s;
    MachineParamsForm form(Record(), s);
    form.SetText(MachineLen, "4001");
    EXPECT_EQ(form.Check(0)->message, "请输入一个 500 至 4000 之间的整数。");
    EXPECT_EQ(form.Check(1)->message, "Please enter an integer between 500 and 4000.");
    form.SetText(MachineLen, "4000");
    form.SetText(XCalib, "100");
    EXPECT_EQ(form.Check(0)->message, "请输入一个 200 至 5000 之间的数字。");
    EXPECT_EQ(form.Check(2)->message, "Lütfen 200 ile 5000 arasında bir sayı girin.");
    EXPECT_EQ(form.Check(3)->message, "200에서 5000 사이의 숫자를 입력하십시오.");
}

TEST(MachineParamsForm, StoresByTruncation)
{
    TestSettings s;
    MachineParamsForm form(Record(), s);
    form.SetText(XCalib, "999.9");
    form.SetText(YCalib, "1000.09");
    form.SetText(MachineLen, "4000");
    form.SetText(FeedPulses, "61.25");
    form.SetText(IpAddress, "127.0.0.9");
    form.SetChecked(AutoStart, false);
    form.SetChecked(Desktop, true);
    Stored out;
    out.mp = Record();
    StoreInto(form, out);
    EXPECT_EQ(out.mp.wXCalib, 9999);
    EXPECT_EQ(out.mp.wYCalib, 10000);
    EXPECT_EQ(out.mp.wMachineLenMm, 4000);
    EXPECT_DOUBLE_EQ(out.mp.dFeedPulsesPerMm, 61.25);
    EXPECT_EQ(out.mp.ipAddress, 0x0900007Fu);
    EXPECT_EQ(out.mp.byDesktop, 1);
    EXPECT_EQ(out.settings.m_bAutoStart, 0);
}

TEST(MachineParamsForm, RestoreDefaultsTouchesOnlyTheAdvancedFieldsAndTheDxfUnit)
{
    TestSettings s;
    s.m_nDxfUnit = 1;
    MachineParamsForm form(Record(), s);
    form.SetText(MachineLen, "3000");
    form.SetText(IpAddress, "127.0.0.2");
    form.SetText(Brake, "15");
    form.RestoreDefaults();
    EXPECT_EQ(form.Text(Brake), "40");
    EXPECT_EQ(form.Text(MaxSpeed), "520");
    EXPECT_EQ(form.Text(DxfUnit), "40");
    EXPECT_EQ(form.Text(MachineLen), "3000");
    EXPECT_EQ(form.Text(IpAddress), "127.0.0.2");
}

// Which controls take input: offline locks the plotter-bound basic fields,
// the advanced ones wait for the access code.
TEST(MachineParamsForm, EnablingFollowsTheLinkAndTheAccessCode)
{
    TestSettings s;
    MachineParamsForm form(Record(), s);
    for (const int id : {HeadOne, LineWidth, XCalib, MachineLen, JobGap}) {
        EXPECT_TRUE(form.Enabled(id, true)) << id;
        EXPECT_FALSE(form.Enabled(id, false)) << id;
    }
    for (const int id : {AutoClean, AutoStart, PaperLen, BackupPlt, DxfUnit})
        EXPECT_TRUE(form.Enabled(id, false)) << id;
    EXPECT_FALSE(form.Enabled(FeedPulses, true));
    EXPECT_FALSE(form.Unlock("vxz"));
    EXPECT_FALSE(form.Enabled(IpAddress, true));
    EXPECT_TRUE(form.Unlock("vXzQ"));
    for (const int id : {FeedPulses, CarriagePixels, IpAddress, ReturnXHome, Desktop, Brake, JetPulses})
        EXPECT_TRUE(form.Enabled(id, false)) << id;
    MachineParamsForm other(Record(), s);
    EXPECT_TRUE(other.Unlock("wz"));
}

TEST(MachineParamsForm, EveryFieldHasTheRecordsRange)
{
    // The record's own table and the dialog's must not drift apart.
    const std::pair<int, const char*> pairs[] = {
        {FeedPulses, "dFeedPulsesPerMm"}, {CarriagePixels, "dCarriagePixelsPerMm"}, {MachineLen, "wMachineLenMm"},
        {StartAdjust, "wStartAdjustMm"},  {MaxSpeed, "wCarriageMaxSpeed"},         {ColumnDistance, "byColumnDistance"},
        {HeadOverlap, "byHeadOverlap"},   {Head2Pos, "byHead2Pos"},                 {BidirCorrection, "byBidirCorrection"},
        {IdleTravel, "byIdleTravelMm"},   {JobGap, "byJobGapMm"},                   {JetPulses, "byJetPulses"},
        {LineWidth, "byLineWidth"},       {StartSpeed, "byCarriageStartSpeed"},     {Brake, "byBrakeMm"}};
    for (const auto& [id, name] : pairs) {
        const ParamField* field = nullptr;
        for (const ParamField& f : ParamFields())
            if (f.id == id)
                field = &f;
        ASSERT_TRUE(field) << id;
        for (const MachineParamRange& r : MachineParamRanges())
            if (r.field == name) {
                EXPECT_EQ(field->minimum, r.minimum) << name;
                EXPECT_EQ(field->maximum, r.maximum) << name;
            }
    }
}

class DataDirs : public testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("brontel-datadir-" + std::to_string(::getpid()));
        fs::create_directories(m_root / "app");
        fs::create_directories(m_root / "empty" / "sub");
        fs::create_directories(m_root / "full");
        std::ofstream(m_root / "full" / "left.plt") << "IN;";
    }
    void TearDown() override { fs::remove_all(m_root); }
    std::string Dir(const char* name) const { return (m_root / name).string(); }
    fs::path m_root;
};

TEST_F(DataDirs, TheProgramDirectoryAndShortPathsAreRefusedFilesAskFirst)
{
    const std::string app = Dir("app") + "/";
    EXPECT_EQ(CheckDataDir(Dir("app"), app), DataDirVerdict::Refused);
    EXPECT_EQ(CheckDataDir("/", app), DataDirVerdict::Refused);
    EXPECT_EQ(CheckDataDir(Dir("empty"), app), DataDirVerdict::Accepted);  // a sub-directory is no file
    EXPECT_EQ(CheckDataDir(Dir("full"), app), DataDirVerdict::AskFirst);
    TestSettings s;
    SetDataDir(s, 2, Dir("empty"));
    EXPECT_EQ(s.m_strDataDirMil, Dir("empty") + "/");
    EXPECT_EQ(DataDirRefusedText(1), "Error");
    EXPECT_EQ(DataDirRefusedText(2), "非法的临时文件目录");
}

TEST(DataDirTexts, FollowTheLanguageAndTheSecondDirectory)
{
    EXPECT_EQ(DataDirButtonText(0, true), "数据目录1(0.0250mm)(常规)");
    EXPECT_EQ(DataDirButtonText(0, false), "数据目录");
    EXPECT_EQ(DataDirButtonText(3, false), "Data Directory");
    EXPECT_FALSE(DataDirExplanationShown(0, false));
    EXPECT_TRUE(DataDirExplanationShown(1, false));
}

TEST_F(DataDirs, CaptureGoesToTheXdgDesktopElseHome)
{
    const std::string home = Dir("app");
    EXPECT_EQ(CaptureDirectory(home, ""), home + "/");  // no Desktop directory
    fs::create_directories(m_root / "app" / "Desktop");
    EXPECT_EQ(CaptureDirectory(home, ""), home + "/Desktop/");
    fs::create_directories(m_root / "app" / ".config");
    fs::create_directories(m_root / "app" / "Bureau");
    std::ofstream(m_root / "app" / ".config" / "user-dirs.dirs") << "# x\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
    EXPECT_EQ(CaptureDirectory(home, ""), home + "/Bureau/");
}

TEST(CaptureTexts, NameTheLocalTime)
{
    std::tm t {};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9;
    EXPECT_EQ(CaptureFileName(t, 1), "Para2024-03-05 14h07m09s.jpg");
    EXPECT_EQ(CaptureFileName(t, 0), "参数2024年03月05日14时07分09秒.jpg");
    EXPECT_EQ(CaptureSavedText("/h/a.jpg", 0), "截图成功保存到/h/a.jpg");
    EXPECT_EQ(CaptureSavedText("/h/a.jpg", 2), "Capture save to /h/a.jpg");
}

} // namespace
} // namespace brontel
