#include "import/dxf/DxfImport.h"

#include "DxfBuild.h"
#include "FixtureFont.h"
#include "RecordingNotifier.h"
#include "import/hpgl/CHpglFile.h"
#include "platform/FileUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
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

// What a program directory holds after imports: the fonts, nothing else.
std::vector<std::string> DirNames(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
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
        EXPECT_EQ(ShapeOf(page, 2), HpglShape("IN;SP1;PU80,120;DI1.000,0.000;LBPiece Name: FRONT\x03"
                                              "PU0,-80;DI0.000,1.000;LBSTYLE: S1\x03"));
        if (first.empty())
            first = ShapeOf(page);
        else
            EXPECT_EQ(ShapeOf(page), first);
    }
}

// The text's HP-GL stays in memory: a file of that name in the program
// directory is neither read nor written, and imports running at once each
// draw their own text.
TEST_F(DxfImport, TextNeverGoesThroughTheProgramDirectory)
{
    const std::vector<uint8_t> stale {'P', 'D', '1', ',', '1', ';', 'P', 'D', '9', ',', '9', ';'};
    WriteBytes(m_dir.Path() / "dxfChar.plt", stale);
    const std::vector<std::string> before = DirNames(m_dir.Path());
    const std::string a = WriteDxf(Entities(P(0, "TEXT") + P(10, "1") + P(20, "1") + P(1, "AAAA")), "a.dxf");
    const std::string b = WriteDxf(Entities(P(0, "TEXT") + P(10, "2") + P(20, "2") + P(1, "B")), "b.dxf");
    const Shape shapeA = HpglShape("IN;SP1;PU40,40;DI1.000,0.000;LBAAAA\x03");
    const Shape shapeB = HpglShape("IN;SP1;PU80,80;DI1.000,0.000;LBB\x03");
    std::filesystem::remove(m_dir.Path() / "direct.plt");
    ASSERT_FALSE(shapeA.empty());

    auto importMany = [this](const std::string& path, const Shape& expected, int& mismatches) {
        for (int i = 0; i < 40; ++i) {
            COnePage page;
            if (ImportDxf(path, m_options, page) != DxfImportResult::Ok || ShapeOf(page) != expected)
                ++mismatches;
        }
    };
    int mismatchesA = 0, mismatchesB = 0;
    std::thread other(importMany, std::cref(b), std::cref(shapeB), std::ref(mismatchesB));
    importMany(a, shapeA, mismatchesA);
    other.join();
    EXPECT_EQ(mismatchesA, 0);
    EXPECT_EQ(mismatchesB, 0);
    std::vector<std::string> after = DirNames(m_dir.Path());
    after.erase(std::remove(after.begin(), after.end(), "a.dxf"), after.end());
    after.erase(std::remove(after.begin(), after.end(), "b.dxf"), after.end());
    EXPECT_EQ(after, before);
    std::vector<uint8_t> still;
    ASSERT_TRUE(ReadWholeFile((m_dir.Path() / "dxfChar.plt").string(), still));
    EXPECT_EQ(still, stale);
}

struct NoDrawingCase {
    const char* name;
    std::string bytes;
    DxfImportResult result;
};

class DxfImportNoDrawing : public DxfImport, public testing::WithParamInterface<NoDrawingCase> {};

// A file that holds no drawing is an error with its reason, never an empty page.
TEST_P(DxfImportNoDrawing, IsRefusedWithItsReason)
{
    COnePage page;
    EXPECT_EQ(ImportDxf(WriteDxf(GetParam().bytes), m_options, page), GetParam().result);
    EXPECT_TRUE(page.m_curves.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DxfImportNoDrawing,
    testing::Values(NoDrawingCase {"ZeroBytes", "", DxfImportResult::NoDrawing},
                    NoDrawingCase {"FiveBytes", "0\nSEC", DxfImportResult::NoDrawing},
                    NoDrawingCase {"EofOnly", "  0\r\nEOF\r\n", DxfImportResult::NoDrawing},
                    NoDrawingCase {"TextWithoutSections", "just some text\n", DxfImportResult::NoDrawing},
                    NoDrawingCase {"EmptyEntitiesSection", Entities(""), DxfImportResult::NoDrawing},
                    NoDrawingCase {"Picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20),
                                   DxfImportResult::NoDrawing},
                    NoDrawingCase {"BinaryDxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION", 29),
                                   DxfImportResult::BinaryDxf}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DxfImport, CreateFailureIsFatal)
{
    m_options.m_createDrawing = [] { return std::unique_ptr<CDrawing>(); };
    EXPECT_FALSE(AddDxfFile(WriteDxf(Entities(Line("0", "0", "1", "0"))), m_options, m_notifier));
    EXPECT_EQ(m_notifier.m_messages,
              (std::vector<RecordingNotifier::Message>{
                  {RecordingNotifier::Kind::Error, "Error", "Fatal error on creating CDrawing!"}}));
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
    case DxfImportResult::FontUnavailable:
        m_options.m_strAppDir = m_dir.Dir() + "missing/";
        break;
    case DxfImportResult::CoordinateRange:
        path = WriteDxf(Entities(Line("0", "0", "1e308", "0")));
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
                                         FailureCase{"FontsCannotBeWritten", DxfImportResult::FontUnavailable},
                                         FailureCase{"CoordinateBeyond32Bits", DxfImportResult::CoordinateRange}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DxfImport, MissingFileFailsToLoad)
{
    COnePage page;
    EXPECT_EQ(ImportDxf(m_dir.Dir() + "absent.dxf", m_options, page), DxfImportResult::LoadFailed);
}

} // namespace
