/*
 * Checks the page preparation entry points for user and folder HPGL and DXF pages. Each runs on a
 * page built with AddLine and the 50 mm paper settings from Narrow. The FitToPaper cases share one
 * L-shaped drawing and compare extents and curve counts after turning and splitting. The single
 * tests check cleaning, scaling by 1.016, moving to the origin, the job state, the discarding of
 * empty or lengthless pages, and the backup callback of the folder HPGL path.
 */
#include "ModelTestUtil.h"
#include "model/PagePrepare.h"

#include <gtest/gtest.h>

#include <functional>

using namespace brontel;
using namespace brontel::test;

namespace {

// Paper 50 mm = 2000 units wide.
PrepareSettings Narrow(int autoRotate = 0, int autoStart = 0)
{
    // Only paper width and the two auto flags are set; all else keeps the PrepareSettings
    // defaults, under which PositiveYKeepsItsDistanceFromTheEdge expects no scaling.
    PrepareSettings s;
    s.PaperLenMm = 50;
    s.AutoRotate = autoRotate;
    s.AutoStart = autoStart;
    return s;
}

using Prepare = std::function<bool(COnePage&, const PrepareSettings&)>;

// The four entry points differ in signature, so each is wrapped as the one Prepare type a test
// parameter can hold; the folder HPGL one runs with its third argument false and no backup
// callback.
const Prepare kUserHpgl = PrepareUserHpglPage;
const Prepare kFolderHpgl = [](COnePage& p, const PrepareSettings& s) {
    return PrepareFolderHpglPage(p, s, false, {});
};
const Prepare kUserDxf = PrepareUserDxfPage;
const Prepare kFolderDxf = PrepareFolderDxfPage;

} // namespace

// One FitToPaper row: the preparation to run, the auto-rotate flag, the drawing size, and the
// extents and curve count expected afterwards; what names the case.
struct FitCase {
    const char* what;
    Prepare prepare;
    int autoRotate;
    int length, width;  // drawing extents along X and across Y
    int maxX, maxY;     // after preparation
    size_t curves;
};

// Lets gtest print a failing parameter by its description instead of a byte dump.
inline void PrintTo(const FitCase& c, std::ostream* os) { *os << c.what; }

class FitToPaper : public testing::TestWithParam<FitCase> {};

TEST_P(FitToPaper, TurnsThenSplits)
{
    const FitCase& c = GetParam();
    COnePage page;
    // Draws an open L from the origin up the width and along the length, so any turn or split
    // shows in maxX, maxY and the curve count. Split case: width 3000 exceeds the 2000 paper, the
    // part above 2000 becomes a second curve placed 1000 + 1200 = 2200 along, so maxX is 2200 +
    // 1000 = 3200 and maxY stays 2000.
    AddLine(page, {{0, 0}, {0, c.width}, {c.length, c.width}});
    ASSERT_TRUE(c.prepare(page, Narrow(c.autoRotate)));
    EXPECT_EQ(page.m_nMaxX, c.maxX);
    EXPECT_EQ(page.m_nMaxY, c.maxY);
    EXPECT_EQ(page.m_curves.size(), c.curves);
}

// A 1000 x 3000 drawing turned fits; not turned it is split at 2000 into a
// second strip 1000 + 1200 further along. Wider both ways it is turned (now
// 3000 long, so strips 4200 apart) and
// still split. DXF pages are never turned.
INSTANTIATE_TEST_SUITE_P(Cases, FitToPaper, testing::Values(
    FitCase{"fits", kUserHpgl, 1, 3000, 1500, 3000, 1500, 1},
    FitCase{"turned", kUserHpgl, 1, 1000, 3000, 3000, 1000, 1},
    FitCase{"split", kUserHpgl, 0, 1000, 3000, 3200, 2000, 2},
    FitCase{"turned and split", kUserHpgl, 1, 5000, 3000, 8400, 2000, 3},
    FitCase{"folder turned", kFolderHpgl, 1, 1000, 3000, 3000, 1000, 1},
    FitCase{"dxf split not turned", kUserDxf, 1, 1000, 3000, 3200, 2000, 2},
    FitCase{"folder dxf split not turned", kFolderDxf, 1, 1000, 3000, 3200, 2000, 2}),
    [](const auto& info) {
        // gtest test names may hold only letters, digits and underscores, so the spaces in each
        // description are replaced.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST(Prepare, UserHpglCleansScalesNormalisesAndSetsTheJob)
{
    COnePage page;
    // The repeated first point and the collinear middle point are what cleaning must remove; the
    // negative Y checks that the page is moved up to 0.
    AddLine(page, {{100, -50}, {100, -50}, {600, -50}, {1100, -50}});
    page.m_nStartMm = 9;
    // With AutoStart 1 the page is expected to come out as JOB_AUTO with its start offset of 9
    // cleared to 0.
    PrepareSettings s = Narrow(0, 1);
    // PltFileUnit 1 is what makes the user HPGL path scale by 1.016; with the default, as in the
    // next test, lengths stay as drawn.
    s.PltFileUnit = 1;
    ASSERT_TRUE(PrepareUserHpglPage(page, s));
    // Cleaned to two points, scaled by 1.016 (101, -50 -> 1117, -50), moved to 0.
    EXPECT_EQ(Shape(page), (Polylines{{{0, 0}, {1016, 0}}}));
    EXPECT_EQ(page.m_nState, JOB_AUTO);
    EXPECT_EQ(page.m_nStartMm, 0);
}

TEST(Prepare, PositiveYKeepsItsDistanceFromTheEdge)
{
    COnePage page;
    // Only X is moved to 0 (100 -> 0, 500 -> 400) while the positive Y values stay; with AutoStart
    // 0 the job stays manual.
    AddLine(page, {{100, 50}, {500, 90}});
    ASSERT_TRUE(PrepareUserHpglPage(page, Narrow()));
    EXPECT_EQ(Shape(page), (Polylines{{{0, 50}, {400, 90}}}));
    EXPECT_EQ(page.m_nState, JOB_MANUAL);
}

TEST(Prepare, UserPagesWithoutCurvesAreDiscarded)
{
    COnePage page;
    // An empty page is refused by the user HPGL and both DXF paths; the folder HPGL case is in
    // FolderHpglWithoutLengthIsDiscarded.
    EXPECT_FALSE(PrepareUserHpglPage(page, Narrow()));
    EXPECT_FALSE(PrepareUserDxfPage(page, Narrow()));
    EXPECT_FALSE(PrepareFolderDxfPage(page, Narrow()));
}

TEST(Prepare, FolderHpglBacksUpTheCleanedUnscaledPage)
{
    COnePage page;
    // The doubled first point and the single-point second curve are both removed before the
    // callback runs, so it sees one two-point line at the raw 1000 length.
    AddLine(page, {{0, 0}, {0, 0}, {1000, 0}});
    AddLine(page, {{5, 5}, {5, 5}});
    int backups = 0;
    // The callback counts its calls and checks the page at that moment, proving the backup is
    // taken once, after cleaning and before scaling.
    const bool keep = PrepareFolderHpglPage(page, Narrow(), true, [&] {
        ++backups;
        EXPECT_EQ(Shape(page), (Polylines{{{0, 0}, {1000, 0}}}));
    });
    EXPECT_TRUE(keep);
    EXPECT_EQ(backups, 1);
    // Directory 2 is in 0.0254 mm units whatever PltFileUnit says.
    EXPECT_EQ(Shape(page), (Polylines{{{0, 0}, {1016, 0}}}));
}

TEST(Prepare, FolderHpglIgnoresPltFileUnit)
{
    COnePage page;
    AddLine(page, {{0, 0}, {1000, 0}});
    PrepareSettings s = Narrow();
    s.PltFileUnit = 1;
    // With the third argument false the folder path leaves the length at 1000, even though
    // PltFileUnit 1 makes a user page 1016 long.
    ASSERT_TRUE(PrepareFolderHpglPage(page, s, false, {}));
    EXPECT_EQ(page.m_nMaxX, 1000);
}

TEST(Prepare, FolderHpglWithoutLengthIsDiscarded)
{
    COnePage vertical;
    // A vertical line has no X extent, so it is discarded just like a page without curves.
    AddLine(vertical, {{300, 0}, {300, 800}});
    EXPECT_FALSE(PrepareFolderHpglPage(vertical, Narrow(), false, {}));
    COnePage empty;
    EXPECT_FALSE(PrepareFolderHpglPage(empty, Narrow(), false, {}));
}

TEST(Prepare, DxfJoinsPiecesFirst)
{
    COnePage page;
    // Two separate curves that meet end to start at (100, 0), so joining must run before cleaning
    // for one line to remain.
    AddLine(page, {{0, 0}, {100, 0}});
    AddLine(page, {{100, 0}, {200, 0}});
    ASSERT_TRUE(PrepareUserDxfPage(page, Narrow()));
    // Joined, then cleaned: the doubled joint and the straight run collapse.
    EXPECT_EQ(Shape(page), (Polylines{{{0, 0}, {200, 0}}}));
}

TEST(Prepare, FolderDxfAlwaysStartsAuto)
{
    COnePage user, folder;
    AddLine(user, {{0, 0}, {100, 0}});
    AddLine(folder, {{0, 0}, {100, 0}});
    // Same drawing and AutoStart 0 on both paths, so the differing state comes from the folder DXF
    // path alone.
    ASSERT_TRUE(PrepareUserDxfPage(user, Narrow(0, 0)));
    ASSERT_TRUE(PrepareFolderDxfPage(folder, Narrow(0, 0)));
    EXPECT_EQ(user.m_nState, JOB_MANUAL);
    EXPECT_EQ(folder.m_nState, JOB_AUTO);
}

TEST(Prepare, ABadPaperWidthNeverHangs)
{
    COnePage page;
    AddLine(page, {{0, 0}, {0, 3000}});
    // Default settings apart from a zero paper width: the 3000-high line must come back unsplit
    // and unchanged, and the call must return true.
    PrepareSettings s;
    s.PaperLenMm = 0;
    EXPECT_TRUE(PrepareUserHpglPage(page, s));
    EXPECT_EQ(Shape(page), (Polylines{{{0, 0}, {0, 3000}}}));
}
