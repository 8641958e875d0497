#include "import/dxf/DxfImport.h"

#include "DxfBuild.h"
#include "FixtureFont.h"
#include "RecordingNotifier.h"
#include "import/hpgl/CHpglFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace brontel;
using namespace brontel::test;

namespace {

using Shape = std::vector<std::vector<CPoint>>;

Shape ShapeOf(const COnePage& page, size_t from = 0)
{
    Shape out;
    for (size_t i = from; i < page.m_curves.size(); ++i)
        out.push_back(page.m_curves[i]->m_points);
    return out;
}

std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class DxfImport : public testing::Test {
protected:
    DxfImport()
    {
        WriteFixtureFonts(m_dir.Path());
        m_options.m_nDxfUnit = 40;
        m_options.m_strAppDir = m_dir.Dir();
    }

    std::string WriteDxf(const std::string& bytes, const std::string& name = "in.dxf") const
    {
        const auto path = m_dir.Path() / name;
        WriteBytes(path, {bytes.begin(), bytes.end()});
        return path.string();
    }

    std::string TextFile() const { return ReadFile(m_dir.Path() / kDxfTextFileName); }

    // The page CHpglFile builds from the given HP-GL on its own.
    Shape HpglShape(const std::string& hpgl) const
    {
        const auto path = m_dir.Path() / "direct.plt";
        WriteBytes(path, {hpgl.begin(), hpgl.end()});
        CHpglFile reader(m_dir.Dir());
        reader.path = path.string();
        EXPECT_EQ(reader.Read(), kHpglOk);
        COnePage page;
        reader.BuildPage(page, true);
        return ShapeOf(page);
    }

    TempDir m_dir;
    DxfImportOptions m_options;
    RecordingNotifier m_notifier;
};

TEST_F(DxfImport, TextCurvesFollowTheGeometryInTheSamePage)
{
    const std::string path = WriteDxf(Entities(P(0, "TEXT") + P(10, "2.5") + P(20, "1") + P(50, "90") + P(1, "AB") +
                                               Line("0", "0", "10", "5")));
    auto page = AddDxfFile(path, m_options, m_notifier);
    ASSERT_TRUE(page);
    EXPECT_TRUE(m_notifier.m_messages.empty());
    EXPECT_EQ(page->m_strFile, path);

    const std::string text = "IN;SP1;PU100,40;DI0.000,1.000;LBAB\x03";
    EXPECT_EQ(TextFile(), text);
    const Shape glyphs = HpglShape(text);
    ASSERT_FALSE(glyphs.empty());
    ASSERT_EQ(page->m_curves.size(), 1 + glyphs.size());
    EXPECT_EQ(page->m_curves[0]->m_points, (std::vector<CPoint>{{0, 0}, {400, 200}}));
    EXPECT_EQ(ShapeOf(*page, 1), glyphs);
}

TEST_F(DxfImport, LineEndsOfAnyKindGiveTheSamePage)
{
    Shape first;
    for (const char* name : {"piece_lf.dxf", "piece_crlf.dxf", "piece_cr.dxf"}) {
        SCOPED_TRACE(name);
        COnePage page;
        ASSERT_EQ(ImportDxf(std::string(BRONTEL_TEST_DATA "/dxf/") + name, m_options, page), DxfImportResult::Ok);
        // Outline (closed, last vertex first) and grain line from the block,
        // then whatever strokes the fixture font has for the labels.
        ASSERT_GE(page.m_curves.size(), 2u);
        EXPECT_EQ(page.m_curves[0]->m_points,
                  (std::vector<CPoint>{{400, 200}, {400, 0}, {0, 0}, {400, 200}}));
        EXPECT_EQ(page.m_curves[1]->m_points, (std::vector<CPoint>{{80, 40}, {320, 40}}));
        EXPECT_EQ(TextFile(), "IN;SP1;PU80,120;DI1.000,0.000;LBPiece Name: FRONT\x03"
                              "PU0,-80;DI0.000,1.000;LBSTYLE: S1\x03");
        EXPECT_EQ(ShapeOf(page, 2), HpglShape(TextFile()));
        if (first.empty())
            first = ShapeOf(page);
        else
            EXPECT_EQ(ShapeOf(page), first);
    }
}

TEST_F(DxfImport, StaleTextFileIsReplaced)
{
    WriteBytes(m_dir.Path() / kDxfTextFileName, {'P', 'D', '1', ',', '1', ';', 'P', 'D', '9', ',', '9', ';'});
    COnePage page;
    ASSERT_EQ(ImportDxf(WriteDxf(Entities(Line("0", "0", "1", "0"))), m_options, page), DxfImportResult::Ok);
    EXPECT_EQ(page.m_curves.size(), 1u);
    EXPECT_EQ(TextFile(), "IN;SP1;");
}

TEST_F(DxfImport, FileWithoutSectionsGivesAnEmptyPage)
{
    COnePage page;
    EXPECT_EQ(ImportDxf(WriteDxf("just some text\n"), m_options, page), DxfImportResult::Ok);
    EXPECT_TRUE(page.m_curves.empty());
}

TEST_F(DxfImport, CreateFailureIsFatal)
{
    m_options.m_createDrawing = [] { return std::unique_ptr<CDrawing>(); };
    EXPECT_FALSE(AddDxfFile(WriteDxf(Entities(Line("0", "0", "1", "0"))), m_options, m_notifier));
    EXPECT_EQ(m_notifier.m_messages,
              (std::vector<RecordingNotifier::Message>{
                  {RecordingNotifier::Kind::Error, "Error", "Fatal error on creating CDrawing!"}}));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / kDxfTextFileName));
}

struct FailureCase {
    const char* name;
    DxfImportResult result;
};

class DxfImportFailure : public DxfImport, public testing::WithParamInterface<FailureCase> {};

TEST_P(DxfImportFailure, ShowsTheLoadingError)
{
    std::string path = WriteDxf(Entities(Line("0", "0", "1", "0") + P(0, "TEXT") + P(1, "A")));
    switch (GetParam().result) {
    case DxfImportResult::LoadFailed:
        path = WriteDxf(Section("TABLES", Table("LAYER", Layer("0", "7"))) + Entities(Line("0", "0", "1", "0")));
        break;
    case DxfImportResult::TooLarge:
        m_options.m_limits.m_nMaxCurves = 0;
        break;
    case DxfImportResult::TextFileFailed:
        m_options.m_strAppDir = m_dir.Dir() + "missing/";
        break;
    default:
        break;
    }
    COnePage page;
    EXPECT_EQ(ImportDxf(path, m_options, page), GetParam().result);
    EXPECT_FALSE(AddDxfFile(path, m_options, m_notifier));
    EXPECT_EQ(m_notifier.m_messages,
              (std::vector<RecordingNotifier::Message>{
                  {RecordingNotifier::Kind::Error, "Error", "Error while loading dxf file!"}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfImportFailure,
                         testing::Values(FailureCase{"LinetypeMissing", DxfImportResult::LoadFailed},
                                         FailureCase{"TooLarge", DxfImportResult::TooLarge},
                                         FailureCase{"TextFileCannotBeWritten", DxfImportResult::TextFileFailed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DxfImport, MissingFileFailsToLoad)
{
    COnePage page;
    EXPECT_EQ(ImportDxf(m_dir.Dir() + "absent.dxf", m_options, page), DxfImportResult::LoadFailed);
}

} // namespace
