/*
 * Tests CBrontelDoc's job list. StartNextJob, JobFinished and JobAborted move pages through the
 * JOB_ states, with a fake engine standing in for plotting. Further tests cover list editing
 * (states, deletion, reordering, insertion, start positions, copies), sorting and curve selection.
 * Pages come from the Job builder, so each test controls name, state, curve and timestamp. States
 * and Names read the list back in order for comparison.
 */
#include "ModelTestUtil.h"
#include "model/CBrontelDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brontel;
using namespace brontel::test;

namespace {

// Collects m_nState of every page in list order.
std::vector<int> States(const CBrontelDoc& doc)
{
    std::vector<int> out;
    for (const auto& p : doc.Pages())
        out.push_back(p->m_nState);
    return out;
}

// Stands in for the plot engine's start: records what it was given.
struct FakeEngine {
    // The value the start callback returns; false makes the doc see a refused start.
    bool accept = true;
    // File names in the order the doc asked the engine to start them.
    std::vector<std::string> started;
    CBrontelDoc::StartJobFn Fn()
    {
        // Captures this, so the returned function may only be used while this FakeEngine lives; in
        // JobFlow it is a fixture member like the doc.
        return [this](const COnePage& page) {
            started.push_back(page.m_strFile);
            return accept;
        };
    }
};

class JobFlow : public testing::Test {
protected:
    // Per NothingStartsWhilePlottingOrNotReady, a true first argument or a false second one stops
    // any start. Poll passes the combination that allows one.
    StartNextJobResult Poll() { return doc.StartNextJob(false, true, engine.Fn()); }
    CBrontelDoc doc;
    FakeEngine engine;
};

} // namespace

TEST_F(JobFlow, ThreeAutoJobsRunInListOrder)
{
    for (const char* n : {"a", "b", "c"})
        doc.AddPage(Job(n, JOB_AUTO));
    auto r = Poll();
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(States(doc), (std::vector<int>{JOB_PRINTING, JOB_AUTO, JOB_AUTO}));
    // Finishing marks the plotted job done but starts nothing; the next job waits for another
    // Poll.
    EXPECT_TRUE(doc.JobFinished());
    EXPECT_EQ(States(doc), (std::vector<int>{JOB_DONE, JOB_AUTO, JOB_AUTO}));
    // "a" is done now, so this Poll starts "b", the next AUTO job in list order.
    Poll();
    EXPECT_EQ(engine.started, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(States(doc), (std::vector<int>{JOB_DONE, JOB_PRINTING, JOB_AUTO}));
}

TEST_F(JobFlow, CopiesCycleThroughAutoUntilDone)
{
    doc.AddPage(Job("a", JOB_AUTO));
    // Three copies: each finish uses one and sends the page back to AUTO until the count reaches
    // zero.
    doc.SetCopies(0, 3);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        Poll();
        seen.push_back(doc.PageAt(0)->m_nState);
        doc.JobFinished();
        seen.push_back(doc.PageAt(0)->m_nState);
    }
    // Trace: copies 3 to 2 back to AUTO, 2 to 1 back to AUTO, 1 to 0 and DONE.
    EXPECT_EQ(seen, (std::vector<int>{JOB_PRINTING, JOB_AUTO, JOB_PRINTING, JOB_AUTO, JOB_PRINTING, JOB_DONE}));
    EXPECT_EQ(doc.PageAt(0)->m_nCopies, 0);
    // A DONE page with no copies left is never started again.
    EXPECT_FALSE(Poll().started);
}

TEST_F(JobFlow, EmptyAutoJobsAreDroppedAndTheNextStartsAtOnce)
{
    doc.AddPage(Job("empty", JOB_AUTO, false));
    doc.AddPage(Job("manual", JOB_MANUAL, false));
    doc.AddPage(Job("b", JOB_AUTO));
    // A single Poll drops the empty AUTO job, skips the MANUAL one and starts "b". The reported
    // index 1 is b's position after the removal.
    auto r = Poll();
    EXPECT_TRUE(r.removedEmpty);
    EXPECT_EQ(r.index, 1);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"manual", "b"}));
    EXPECT_EQ(engine.started, (std::vector<std::string>{"b"}));
}

TEST_F(JobFlow, NothingStartsWhilePlottingOrNotReady)
{
    doc.AddPage(Job("a", JOB_AUTO));
    doc.AddPage(Job("empty", JOB_AUTO, false));
    // Index -1 means nothing was tried. The empty AUTO job is not removed either, so the count
    // stays 2.
    EXPECT_EQ(doc.StartNextJob(true, true, engine.Fn()).index, -1);
    EXPECT_EQ(doc.StartNextJob(false, false, engine.Fn()).index, -1);
    EXPECT_TRUE(engine.started.empty());
    EXPECT_EQ(doc.Count(), 2u);
}

TEST_F(JobFlow, RefusedStartGoesBackToManual)
{
    doc.AddPage(Job("a", JOB_AUTO));
    doc.AddPage(Job("b", JOB_AUTO));
    engine.accept = false;
    // A refused start still reports the index it tried, but started is false and the job drops to
    // MANUAL instead of becoming the plotting job.
    auto r = Poll();
    EXPECT_EQ(r.index, 0);
    EXPECT_FALSE(r.started);
    EXPECT_EQ(States(doc), (std::vector<int>{JOB_MANUAL, JOB_AUTO}));
    EXPECT_EQ(doc.PlottingJob(), nullptr);
    // With no plotting job, JobFinished has nothing to finish and returns false.
    EXPECT_FALSE(doc.JobFinished());
    // The refused job can be handled like any other.
    doc.Check(0);
    doc.DeleteChecked();
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"b"}));
}

TEST_F(JobFlow, TheEndOfAPlotReachesThePlottedJob)
{
    doc.AddPage(Job("a", JOB_MANUAL));
    doc.AddPage(Job("b", JOB_AUTO));
    Poll();
    // Another page in state Printing before it, and the list reordered:
    // the finished plot still belongs to "b".
    doc.PageAt(0)->m_nState = JOB_PRINTING;
    // Two moves bring the list back to a, b. JobFinished still marks "b" done and leaves the other
    // Printing page as it is.
    doc.MoveToFront(1);
    doc.MoveToFront(1);
    ASSERT_EQ(Names(doc), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(doc.JobFinished());
    EXPECT_EQ(States(doc), (std::vector<int>{JOB_PRINTING, JOB_DONE}));
}

TEST_F(JobFlow, AbortStopsEverythingThatWouldRestart)
{
    doc.AddPage(Job("a", JOB_AUTO));
    doc.AddPage(Job("b", JOB_AUTO));
    doc.AddPage(Job("c", JOB_DONE));
    doc.AddPage(Job("d", JOB_MANUAL));
    Poll();
    // Per the expectations, an abort turns the plotting job and every AUTO job into MANUAL, and
    // leaves DONE and MANUAL pages alone. A second call returns false because nothing plots any
    // more.
    EXPECT_TRUE(doc.JobAborted());
    EXPECT_EQ(States(doc), (std::vector<int>{JOB_MANUAL, JOB_MANUAL, JOB_DONE, JOB_MANUAL}));
    EXPECT_FALSE(doc.JobAborted());
}

TEST_F(JobFlow, PlottedJobThatLeftTheListIsNotFinished)
{
    doc.AddPage(Job("a", JOB_AUTO));
    doc.TakeSnapshot();
    doc.AddPage(Job("b", JOB_MANUAL));
    doc.TakeSnapshot();
    Poll();
    // The restored list holds only "a", rebuilt in AUTO. The plotted page is no longer in the
    // list, so finishing it changes nothing.
    ASSERT_TRUE(doc.Undo());  // the list is rebuilt from the snapshot
    EXPECT_FALSE(doc.JobFinished());
    EXPECT_EQ(States(doc), (std::vector<int>{JOB_AUTO}));

    Poll();
    // Deleting the plotting page clears PlottingJob, so a later abort finds nothing to stop.
    doc.DeleteAt(0);
    EXPECT_EQ(doc.PlottingJob(), nullptr);
    EXPECT_FALSE(doc.JobAborted());
}

TEST(Doc, SetStateSkipsPrintingAndUnmarkedJobs)
{
    CBrontelDoc doc;
    doc.AddPage(Job("done", JOB_DONE));
    doc.AddPage(Job("printing", JOB_PRINTING));
    doc.AddPage(Job("unmarked", JOB_MANUAL));
    // Zero copies on a DONE job; switching it to AUTO below resets the count to 1.
    doc.SetCopies(0, 0);
    doc.Check(0);
    doc.Check(1);
    // Only checked pages change state, and the checked Printing page keeps its state.
    EXPECT_TRUE(doc.SetState(JOB_AUTO));
    EXPECT_EQ(States(doc), (std::vector<int>{JOB_AUTO, JOB_PRINTING, JOB_MANUAL}));
    EXPECT_EQ(doc.PageAt(0)->m_nCopies, 1);
}

TEST(Doc, SetStateDoneKeepsCopiesAndPrintingCannotBeChosen)
{
    CBrontelDoc doc;
    doc.AddPage(Job("a", JOB_MANUAL));
    doc.SetCopies(0, 0);
    doc.Check(0);
    EXPECT_TRUE(doc.SetState(JOB_DONE));
    EXPECT_EQ(doc.PageAt(0)->m_nCopies, 0);
    // Printing cannot be set by hand and 7 is no valid state; both return false and leave the page
    // DONE.
    EXPECT_FALSE(doc.SetState(JOB_PRINTING));
    EXPECT_FALSE(doc.SetState(7));
    EXPECT_EQ(doc.PageAt(0)->m_nState, JOB_DONE);
}

TEST(Doc, DeleteCheckedKeepsThePrintingJobAndTheOrder)
{
    CBrontelDoc doc;
    for (const char* n : {"a", "b", "c", "d", "e"})
        doc.AddPage(Job(n));
    doc.PageAt(1)->m_nState = JOB_PRINTING;
    doc.UncheckAll();
    // 99 and -1 are out of range and Check ignores them.
    for (int i : {0, 1, 3, 99, -1})
        doc.Check(i);
    // "b" is checked but Printing, so it survives; the remaining pages keep their relative order.
    doc.DeleteChecked();
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"b", "c", "e"}));
}

TEST(Doc, DeleteDoneRefusesWhileClosing)
{
    CBrontelDoc doc;
    for (int s : {JOB_DONE, JOB_PRINTING, JOB_DONE, JOB_MANUAL, JOB_PRINTING, JOB_DONE})
        doc.AddPage(Job(std::to_string(s), s));
    // While closing, DeleteDone removes nothing, even with three DONE pages present.
    auto closing = doc.DeleteDone(true);
    EXPECT_EQ(closing.deleted, 0);
    EXPECT_EQ(doc.Count(), 6u);
    auto r = doc.DeleteDone(false);
    EXPECT_EQ(r.deleted, 3);
    EXPECT_EQ(States(doc), (std::vector<int>{JOB_PRINTING, JOB_MANUAL, JOB_PRINTING}));
    EXPECT_EQ(r.showIndex, 2);  // the last Printing job, where it now stands
}

TEST(Doc, DeleteAtAndDeleteAll)
{
    CBrontelDoc doc;
    for (const char* n : {"a", "b", "c"})
        doc.AddPage(Job(n));
    // 3 and -1 are out of range and leave the list unchanged.
    doc.DeleteAt(3);
    doc.DeleteAt(-1);
    doc.DeleteAt(1);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"a", "c"}));
    doc.PageAt(0)->m_nState = JOB_PRINTING;
    // Unlike DeleteChecked, DeleteAll also removes a Printing page.
    doc.DeleteAll();
    EXPECT_EQ(doc.Count(), 0u);
}

TEST(Doc, MoveToFront)
{
    CBrontelDoc doc;
    for (const char* n : {"a", "b", "c"})
        doc.AddPage(Job(n));
    doc.MoveToFront(2);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"c", "a", "b"}));
    doc.MoveToFront(0);
    // Index 0 is already in front, and 3 and -2 are out of range; none of the three calls changes
    // the order.
    doc.MoveToFront(3);
    doc.MoveToFront(-2);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"c", "a", "b"}));
}

TEST(Doc, InsertPageClampsItsPosition)
{
    CBrontelDoc doc;
    doc.AddPage(Job("a"));
    doc.InsertPage(0, Job("front"));
    // Position 9 is past the end and is clamped to an append.
    doc.InsertPage(9, Job("end"));
    doc.InsertPage(1, Job("mid"));
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"front", "mid", "a", "end"}));
}

struct StartCase {
    // Requested start in millimetres.
    int mm;
    // Expected return value of SetStartMm.
    StartPosResult result;
    // m_nStartMm expected afterwards; the fixture starts it at 3.
    int stored;
};

// Lets gtest name a failing case by its millimetre value.
inline void PrintTo(const StartCase& c, std::ostream* os) { *os << c.mm << " mm"; }

class StartPosition : public testing::TestWithParam<StartCase> {};

TEST_P(StartPosition, AcceptedOnlyBeforeTheLastMillimetre)
{
    CBrontelDoc doc;
    auto page = Job("a");
    page->m_nMaxX = 240;  // 6 mm: a start must leave at least 1 mm to plot
    page->m_nStartMm = 3;
    doc.AddPage(std::move(page));
    // With 6 mm of page, 4 and 5 leave at least 1 mm and are stored. 6 and INT_MAX leave nothing,
    // return TooFar and reset the start to 0. The most negative int is stored unchanged.
    EXPECT_EQ(doc.SetStartMm(0, GetParam().mm), GetParam().result);
    EXPECT_EQ(doc.PageAt(0)->m_nStartMm, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartPosition, testing::Values(
    StartCase{5, StartPosResult::Stored, 5},
    StartCase{4, StartPosResult::Stored, 4},
    StartCase{6, StartPosResult::TooFar, 0},
    StartCase{2147483647, StartPosResult::TooFar, 0},
    StartCase{-2147483647 - 1, StartPosResult::Stored, -2147483647 - 1}));

TEST(Doc, StartPositionOfMissingJob)
{
    CBrontelDoc doc;
    // An empty list has no job 0.
    EXPECT_EQ(doc.SetStartMm(0, 1), StartPosResult::NoSuchJob);
}

TEST(Doc, CopiesOfMissingJobChangeNothing)
{
    CBrontelDoc doc;
    doc.AddPage(Job("a"));
    // Index 1 does not exist, so only the second call takes effect.
    doc.SetCopies(1, 5);
    doc.SetCopies(0, 4);
    EXPECT_EQ(doc.PageAt(0)->m_nCopies, 4);
}

TEST(Sort, ByNameTwiceIsAscendingThenDescendingAndStable)
{
    CBrontelDoc doc;
    int64_t t = 0;
    for (const char* n : {"b", "a", "c", "a", "b"})
        doc.AddPage(Job(n, JOB_MANUAL, true, t++));
    // From SORT_NONE with the name key, NextSortMode gives ascending names; a second call gives
    // SORT_NAME_DOWN. Descending order still keeps equal names in insertion order, for example b
    // at time 0 before b at time 4.
    int mode = NextSortMode(SORT_NONE, false);
    doc.Sort(mode);
    std::vector<std::pair<std::string, int64_t>> got;
    for (const auto& p : doc.Pages())
        got.emplace_back(p->m_strFile, p->m_tAdded);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int64_t>>{{"a", 1}, {"a", 3}, {"b", 0}, {"b", 4}, {"c", 2}}));
    mode = NextSortMode(mode, false);
    EXPECT_EQ(mode, SORT_NAME_DOWN);
    doc.Sort(mode);
    got.clear();
    for (const auto& p : doc.Pages())
        got.emplace_back(p->m_strFile, p->m_tAdded);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int64_t>>{{"c", 2}, {"b", 0}, {"b", 4}, {"a", 1}, {"a", 3}}));
}

TEST(Sort, NamesCompareAsUtf16CodeUnitsCaseSensitive)
{
    // U+1F600 is a surrogate pair (0xD83D ...) and sorts before U+FF01,
    // although its UTF-8 bytes (F0 ...) sort after (EF ...).
    CBrontelDoc doc;
    for (const char* n : {"\xEF\xBC\x81", "\xF0\x9F\x98\x80", "a", "B"})
        doc.AddPage(Job(n));
    doc.Sort(SORT_NAME_UP);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"B", "a", "\xF0\x9F\x98\x80", "\xEF\xBC\x81"}));
}

TEST(Sort, ByTimeUsesSigned64Bits)
{
    CBrontelDoc doc;
    // The times span negative values and values beyond 32 bits, so a narrower or unsigned
    // comparison would misorder them.
    const std::vector<int64_t> times{5, -1, int64_t(1) << 40, 0, -(int64_t(1) << 40)};
    for (size_t i = 0; i < times.size(); ++i)
        doc.AddPage(Job(std::to_string(i), JOB_MANUAL, true, times[i]));
    // Ascending time -2^40, -1, 0, 5, 2^40 gives names 4, 1, 3, 0, 2. The next mode from
    // SORT_TIME_UP reverses it.
    doc.Sort(NextSortMode(SORT_NONE, true));
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"4", "1", "3", "0", "2"}));
    doc.Sort(NextSortMode(SORT_TIME_UP, true));
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"2", "0", "3", "1", "4"}));
    // Modes 0 and 5 both leave the last order in place.
    doc.Sort(0);
    doc.Sort(5);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"2", "0", "3", "1", "4"}));
}

TEST(Doc, CurveSelectionOutsideTheListDoesNothing)
{
    CBrontelDoc doc;
    doc.AddPage(Job("a"));
    CDispSet view;
    view.m_dScale = 1.0;
    view.m_nHeight = 1000;
    // Page (x, y) is screen (x + 50, 970 - y); the job's line runs (0,0)-(400,100).
    EXPECT_FALSE(doc.SelectCurveAt(1, view, {250, 920}));
    // A negative page index selects nothing.
    doc.SelectCurvesInRect(-1, view, {0, 0, 1000, 1000}, false);
    EXPECT_EQ(doc.PageAt(0)->m_curves[0]->m_bSelected, 0);
    EXPECT_TRUE(doc.SelectCurveAt(0, view, {250, 920}));
    EXPECT_EQ(doc.PageAt(0)->m_curves[0]->m_bSelected, 1);
    // Page 5 does not exist, so the selection stays set.
    doc.ClearCurveSelection(5);
    EXPECT_EQ(doc.PageAt(0)->m_curves[0]->m_bSelected, 1);
    doc.ClearCurveSelection(0);
    EXPECT_EQ(doc.PageAt(0)->m_curves[0]->m_bSelected, 0);
    doc.SelectCurvesInRect(0, view, {0, 0, 1000, 1000}, false);
    EXPECT_EQ(doc.PageAt(0)->m_curves[0]->m_bSelected, 1);
}
