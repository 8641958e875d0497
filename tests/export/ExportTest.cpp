#include "export/PltWriter.h"
#include "import/hpgl/CHpglFile.h"
#include "platform/FileUtil.h"

#include "FixtureFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace brontel;
using namespace brontel::test;

namespace {

struct CurveDef {
    int pen;
    std::vector<CPoint> points;
};

std::unique_ptr<COnePage> MakePage(const std::vector<CurveDef>& curves)
{
    auto page = std::make_unique<COnePage>();
    for (const auto& d : curves) {
        CCurve& c = page->AddCurve();
        c.m_nPen = d.pen;
        c.m_points = d.points;
    }
    return page;
}

std::string FileText(const std::filesystem::path& p)
{
    std::vector<uint8_t> b;
    EXPECT_TRUE(ReadWholeFile(p.string(), b));
    return {b.begin(), b.end()};
}

} // namespace

struct ListCase {
    const char* name;
    std::vector<std::vector<CurveDef>> pages;
    std::string list;    // ExportList / FormatPageList
    std::string single;  // FormatSinglePage of the first page ("" when there is none)
};

class ExportText : public testing::TestWithParam<ListCase> {};

TEST_P(ExportText, IsByteExact)
{
    std::vector<std::unique_ptr<COnePage>> pages;
    std::vector<const COnePage*> list;
    for (const auto& p : GetParam().pages) {
        pages.push_back(MakePage(p));
        list.push_back(pages.back().get());
    }
    EXPECT_EQ(FormatPageList(list), GetParam().list);
    if (!pages.empty()) {
        EXPECT_EQ(FormatSinglePage(*pages.front()), GetParam().single);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Export, ExportText,
    testing::Values(
        ListCase{"TwoPens",
                 {{{1, {{0, 0}, {400, 0}}}, {2, {{10, 10}, {20, 20}}}}},
                 "SP1;PU0,0;PD0,0,400,0,;SP2;PU10,10;PD10,10,20,20,;PG;",
                 "IN;SP1;PU0,0;PD0,0,400,0,;SP2;PU10,10;PD10,10,20,20,;PG;"},
        ListCase{"EmptyList", {}, "", ""},
        ListCase{"EmptyPage", {{}}, "PG;", "IN;PG;"},
        ListCase{"SamePenSelectedOnce",
                 {{{3, {{1, 2}}}, {3, {{-5, -6}, {7, 8}}}}},
                 "SP3;PU1,2;PD1,2,;PU-5,-6;PD-5,-6,7,8,;PG;",
                 "IN;SP3;PU1,2;PD1,2,;PU-5,-6;PD-5,-6,7,8,;PG;"},
        ListCase{"CurveWithoutPointsOnlySelectsItsPen",
                 {{{1, {{0, 0}, {1, 1}}}, {4, {}}, {4, {{2, 2}, {3, 3}}}, {1, {}}}},
                 "SP1;PU0,0;PD0,0,1,1,;SP4;PU2,2;PD2,2,3,3,;SP1;PG;",
                 "IN;SP1;PU0,0;PD0,0,1,1,;SP4;PU2,2;PD2,2,3,3,;SP1;PG;"},
        ListCase{"EveryPageStartsWithAPenSelection",
                 {{{2, {{0, 0}, {1, 0}}}}, {{2, {{5, 5}, {6, 6}}}}},
                 "SP2;PU0,0;PD0,0,1,0,;PG;SP2;PU5,5;PD5,5,6,6,;PG;",
                 "IN;SP2;PU0,0;PD0,0,1,0,;PG;"},
        ListCase{"ExtremeCoordinates",
                 {{{1, {{-2147483647 - 1, 2147483647}}}}},
                 "SP1;PU-2147483648,2147483647;PD-2147483648,2147483647,;PG;",
                 "IN;SP1;PU-2147483648,2147483647;PD-2147483648,2147483647,;PG;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Export, ListWrittenToFile)
{
    TempDir dir;
    auto a = MakePage({{1, {{0, 0}, {1, 1}}}});
    auto b = MakePage({});
    const COnePage* list[] = {a.get(), b.get()};
    const auto path = dir.Path() / "out.plt";
    test::WriteBytes(path, {'o', 'l', 'd'});
    ASSERT_EQ(ExportList(path.string(), list), kPltWriteOk);
    EXPECT_EQ(FileText(path), "SP1;PU0,0;PD0,0,1,1,;PG;PG;");
    ASSERT_EQ(ExportList(path.string(), PageList{}), kPltWriteOk);
    EXPECT_EQ(FileText(path), "");
}

TEST(Export, BackupNamesNeverOverwrite)
{
    TempDir dir;
    auto page = MakePage({{1, {{0, 0}, {1, 1}}}});
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(WritePlt(*page, "x.plt", dir.Dir()), kPltWriteOk);
    for (const char* name : {"x.plt", "x_1.plt", "x_1_1.plt"})
        EXPECT_EQ(FileText(dir.Path() / name), "IN;SP1;PU0,0;PD0,0,1,1,;PG;") << name;
    // The rule assumes a three-letter extension.
    test::WriteBytes(dir.Path() / "a.hpgl", {});
    EXPECT_EQ(BackupPath(dir.Dir(), "a.hpgl"), dir.Dir() + "a._1.plt");
    // A directory without the trailing separator gets one.
    EXPECT_EQ(BackupPath(dir.Path().string(), "new.plt"), dir.Dir() + "new.plt");
}

TEST(Export, BackupsStayInTheBackupFolder)
{
    TempDir dir;
    auto page = MakePage({{1, {{0, 0}, {1, 1}}}});
    const std::string bak = dir.Dir() + "bak/";
    std::filesystem::create_directories(bak);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(WritePlt(*page, "ab", bak), kPltWriteOk);
    for (const char* name : {"ab", "ab_1.plt", "ab_1_1.plt"})
        EXPECT_TRUE(std::filesystem::exists(bak + name)) << name;
    // Nothing beside the backup folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // A name at the file system's limit is shortened, never skipped.
    const std::string longName = std::string(251, 'n') + ".plt";
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(WritePlt(*page, longName, bak), kPltWriteOk) << i;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(bak), {}), 6);
}

TEST(Export, FailureToCreateWritesNothing)
{
    TempDir dir;
    auto page = MakePage({{1, {{0, 0}, {1, 1}}}});
    const COnePage* list[] = {page.get()};
    const std::string missing = dir.Dir() + "missing/";
    EXPECT_EQ(WritePlt(*page, "x.plt", missing), kPltWriteFailed);
    EXPECT_EQ(ExportList(missing + "out.plt", list), kPltWriteFailed);
    // The target is a directory: refused, and the directory stays as it was.
    std::filesystem::create_directory(dir.Path() / "taken.plt");
    EXPECT_EQ(ExportList(dir.Dir() + "taken.plt", list), kPltWriteFailed);
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "taken.plt"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Export, ReaderReadsTheOutputBack)
{
    TempDir dir;
    WriteFixtureFonts(dir.Path());
    auto a = MakePage({{1, {{0, 0}, {400, 0}, {400, 300}}}, {2, {{10, 10}, {20, 20}}}});
    auto b = MakePage({{1, {{0, 50}, {100, 50}}}});
    const COnePage* list[] = {a.get(), b.get()};
    const std::string path = dir.Dir() + "list.plt";
    ASSERT_EQ(ExportList(path, list), kPltWriteOk);
    CHpglFile reader(dir.Dir());
    reader.path = path;
    ASSERT_EQ(reader.Read(), kHpglOk);
    COnePage page;
    reader.BuildPage(page, false);
    page.Clean();
    // Pages follow each other along X; the first point of each curve is repeated and cleaned away.
    ASSERT_EQ(page.m_curves.size(), 3u);
    EXPECT_EQ(page.m_curves[0]->m_points, a->m_curves[0]->m_points);
    EXPECT_EQ(page.m_curves[1]->m_points, a->m_curves[1]->m_points);
    EXPECT_EQ(page.m_curves[2]->m_points, (std::vector<CPoint>{{400, 50}, {500, 50}}));
}
