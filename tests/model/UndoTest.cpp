/*
 * Tests the document's snapshot history: undo and redo positions, the limit of a hundred
 * snapshots, redo states dropped by a new snapshot, what a restored list loses, and sharing of
 * unchanged pages across snapshots. Each test builds pages with Job, takes snapshots by hand and
 * reads the list back through Names or History.
 */
#include "ModelTestUtil.h"
#include "model/CBrontelDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brontel;
using namespace brontel::test;

namespace {

using Names_t = std::vector<std::string>;

// Adding a file from the menu takes two snapshots in a row.
void AddFile(CBrontelDoc& doc, const std::string& name)
{
    // The page is added first, so both snapshots hold it.
    doc.AddPage(Job(name));
    doc.TakeSnapshot();
    doc.TakeSnapshot();
}

} // namespace

TEST(Undo, FirstUndoAfterAnAdditionKeepsItTheSecondRemovesIt)
{
    CBrontelDoc doc;
    AddFile(doc, "a");
    AddFile(doc, "b");
    // Snapshots 0..3 are [a], [a], [a, b], [a, b] and the position is the last index. Undo goes to
    // 2 (still a, b), then 1 (b gone), then 0; a fourth undo fails and leaves the list as it is.
    EXPECT_EQ(doc.History().Pos(), 3);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Names(doc), (Names_t{"a", "b"}));
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Names(doc), (Names_t{"a"}));
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.History().Pos(), 0);
    EXPECT_FALSE(doc.Undo());
    EXPECT_EQ(Names(doc), (Names_t{"a"}));

    // Redo walks forward: 1 is [a], 2 brings b back, 3 is the end.
    ASSERT_TRUE(doc.Redo());
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(Names(doc), (Names_t{"a", "b"}));
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.History().Pos(), 3);
    EXPECT_FALSE(doc.Redo());
}

TEST(Undo, NothingWithFewerThanTwoSnapshots)
{
    CBrontelDoc doc;
    EXPECT_FALSE(doc.Undo());
    EXPECT_FALSE(doc.Redo());
    doc.AddPage(Job("a"));
    // With one snapshot undo has nowhere to go, and b, added after it, stays because nothing is
    // restored.
    doc.TakeSnapshot();
    doc.AddPage(Job("b"));
    EXPECT_FALSE(doc.Undo());
    EXPECT_FALSE(doc.Redo());
    EXPECT_EQ(Names(doc), (Names_t{"a", "b"}));
}

TEST(Undo, HistoryKeepsTheLatestHundred)
{
    CBrontelDoc doc;
    // 101 snapshots, each holding only the page named after its index; the cap of 100 drops
    // snapshot 0.
    for (int i = 0; i <= 100; ++i) {
        doc.DeleteAll();
        doc.AddPage(Job(std::to_string(i)));
        doc.TakeSnapshot();
    }
    EXPECT_EQ(doc.History().Count(), 100u);
    EXPECT_EQ(doc.History().Pos(), 99);
    int undos = 0;
    while (doc.Undo())
        ++undos;
    EXPECT_EQ(undos, 99);
    EXPECT_EQ(Names(doc), (Names_t{"1"}));  // the oldest, "0", is gone
}

TEST(Undo, SnapshotAfterUndoDiscardsTheRedoStates)
{
    CBrontelDoc doc;
    for (int i = 0; i < 5; ++i) {
        doc.AddPage(Job(std::to_string(i)));
        doc.TakeSnapshot();
    }
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Names(doc), (Names_t{"0", "1", "2"}));
    doc.AddPage(Job("x"));
    // After two undos the position is 2; the new snapshot discards 3 and 4 and goes in at 3, so
    // the count is 4 and redo has nothing.
    doc.TakeSnapshot();
    EXPECT_EQ(doc.History().Count(), 4u);
    EXPECT_EQ(doc.History().Pos(), 3);
    EXPECT_FALSE(doc.Redo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Names(doc), (Names_t{"0", "1", "2"}));
}

TEST(Undo, RestoredListHasNoPrintingNoCopiesNoMarks)
{
    CBrontelDoc doc;
    doc.AddPage(Job("a", JOB_AUTO));
    doc.AddPage(Job("b", JOB_DONE));
    doc.SetCopies(0, 3);
    doc.Check(0);
    doc.Check(1);
    // Page a is JOB_PRINTING with three copies, and both pages are checked, when the snapshots are
    // taken.
    ASSERT_TRUE(doc.StartNextJob(false, true, [](const COnePage&) { return true; }).started);
    doc.TakeSnapshot();
    doc.TakeSnapshot();
    // The list undo restores turns printing into manual, copies back to 1 and clears the checks,
    // while done stays done.
    ASSERT_TRUE(doc.Undo());
    ASSERT_EQ(doc.Count(), 2u);
    for (const auto& p : doc.Pages()) {
        EXPECT_NE(p->m_nState, JOB_PRINTING);
        EXPECT_EQ(p->m_nCopies, 1);
        EXPECT_EQ(p->m_bChecked, 0);
    }
    EXPECT_EQ(doc.PageAt(0)->m_nState, JOB_MANUAL);
    EXPECT_EQ(doc.PageAt(1)->m_nState, JOB_DONE);
}

// A cutting room's serve takes two snapshots per file for hours: the history
// must hold each page once, not once per snapshot.
TEST(Undo, UnchangedPagesAreHeldOnceWhateverTheHistory)
{
    CBrontelDoc doc;
    auto marker = [](const std::string& name) {
        auto page = Job(name);
        auto& curve = page->AddCurve();
        // 2000 points make each page large enough that its points dominate HeldBytes.
        for (int i = 0; i < 2000; ++i)
            curve.m_points.push_back({i * 40, (i % 7) * 40});
        page->CalcExtents();
        return page;
    };
    size_t onePage = 0;
    for (int i = 0; i < 30; ++i) {
        doc.AddPage(marker("m" + std::to_string(i)));
        doc.TakeSnapshot();
        doc.TakeSnapshot();
        // Measured after the first page's two snapshots, as the cost of holding one page.
        if (i == 0)
            onePage = doc.History().HeldBytes();
    }
    // 60 snapshots of up to 30 pages each, yet about 30 pages' worth.
    EXPECT_LE(doc.History().HeldBytes(), 31 * onePage);

    // A changed page is stored anew; undo still gives the list as it was.
    doc.PageAt(3)->m_nStartMm = 9;
    // Page 3 changed, so this snapshot stores it again, adding about one page's worth.
    doc.TakeSnapshot();
    EXPECT_LE(doc.History().HeldBytes(), 32 * onePage);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.PageAt(3)->m_nStartMm, 0);
    EXPECT_EQ(doc.Count(), 30u);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.PageAt(3)->m_nStartMm, 9);
}
