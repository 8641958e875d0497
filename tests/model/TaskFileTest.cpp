/*
 * Tests reading and writing task files through CBrontelDoc, LoadTaskFile and the auto task file
 * helpers. TwoPageTask builds a two-page file byte by byte with the Bytes writer, class records
 * and back-references included. The first test checks that it loads field by field and saves back
 * identically. Later tests check what a save drops (printing state, copies, check and selection
 * marks) and that unreadable input fails without touching the open list. Others check that saves
 * replace the file whole, and how the auto task file is restored, rewritten and moved aside when
 * bad. The TaskFiles fixture gives each test its own temporary directory.
 */
#include "ModelTestUtil.h"
#include "model/AutoTaskFile.h"
#include "model/CBrontelDoc.h"
#include "model/TaskFile.h"
#include "platform/FileUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

using namespace brontel;
using namespace brontel::test;
namespace fs = std::filesystem;

namespace {

// Writes one curve record: the 16-bit string tag, pen, the bounding box as max x, max y, min x,
// min y, the line style, a 16-bit point count of 2 and the two points.
Bytes CurveBody(int pen, int style, CPoint a, CPoint b)
{
    Bytes c;
    c.str16(u"QELO").i32(pen)
        .i32(std::max(a.x, b.x)).i32(std::max(a.y, b.y)).i32(std::min(a.x, b.x)).i32(std::min(a.y, b.y))
        .i32(style).u16(2).i32(a.x).i32(a.y).i32(b.x).i32(b.y);
    return c;
}

void Append(Bytes& to, const Bytes& from)
{
    // Appends raw bytes, so a curve body can follow a class record or a back-reference tag written
    // just before it.
    to.v.insert(to.v.end(), from.v.begin(), from.v.end());
}

// Two pages as another writer of the format lays them out: the second page
// and the later curves refer back to their classes (COnePage is index 1,
// CCurve index 3).
Bytes TwoPageTask(int firstState = JOB_AUTO)
{
    Bytes b;
    // Page count 2, then the first page with its class record. Page fields run state, max x, min
    // x, max y, min y, start mm, file name, added time, curve count; the test reads back 3 as
    // start mm and -10 as the second page's min x.
    b.u16(2);
    b.newClass("COnePage");
    b.i32(firstState).i32(400).i32(0).i32(100).i32(0).i32(3).str16(u"D:/款式/a.plt").i64(1700000000).u16(1);
    b.newClass("CCurve");
    Append(b, CurveBody(2, 1, {0, 0}, {400, 100}));
    b.u16(0x8001);
    // Second page: JOB_DONE, x 50 down to -10 and y 60 down to 0, matching its two curves, start
    // 0, added time -5 and two curves.
    b.i32(JOB_DONE).i32(50).i32(-10).i32(60).i32(0).i32(0).str16(u"Combination").i64(-5).u16(2);
    b.u16(0x8003);
    Append(b, CurveBody(1, 0, {-10, 0}, {50, 60}));
    b.u16(0x8003);
    Append(b, CurveBody(1, 0, {50, 60}, {0, 0}));
    return b;
}

class TaskFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so the template's own buffer is passed and then
        // reused as the directory name.
        std::string tmpl = testing::TempDir() + "taskfileXXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl + "/";
    }
    // Removes the directory and everything written into it, whatever the test left behind.
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(WriteFileAtomic(dir + name, bytes.data(), bytes.size()));
    }
    std::vector<uint8_t> Read(const std::string& name)
    {
        std::vector<uint8_t> out;
        EXPECT_TRUE(ReadWholeFile(dir + name, out));
        return out;
    }
    size_t EntriesInDir()
    {
        // Counts every entry, so a temporary file left by a save shows up as an extra one.
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    std::string dir;
};

} // namespace

TEST_F(TaskFiles, ReadsHandBuiltFileAndWritesItBackByteForByte)
{
    Write("in.sptask", TwoPageTask().v);
    CBrontelDoc doc;
    const auto r = doc.OpenTaskFile(dir + "in.sptask");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(doc.Count(), 2u);
    const COnePage& a = *doc.PageAt(0);
    EXPECT_EQ(a.m_nState, JOB_AUTO);
    EXPECT_EQ(a.m_nStartMm, 3);
    // The 16-bit file name string comes back into the narrow name with its non-ASCII characters
    // intact.
    EXPECT_EQ(a.m_strFile, "D:/款式/a.plt");
    EXPECT_EQ(a.m_tAdded, 1700000000);
    ASSERT_EQ(a.m_curves.size(), 1u);
    EXPECT_EQ(a.m_curves[0]->m_nPen, 2);
    EXPECT_EQ(a.m_curves[0]->m_nLineStyle, 1);
    const COnePage& b = *doc.PageAt(1);
    EXPECT_EQ(b.m_nState, JOB_DONE);
    EXPECT_EQ(b.m_nMinX, -10);
    EXPECT_EQ(b.m_tAdded, -5);
    EXPECT_EQ(Shape(b), (Polylines{{{-10, 0}, {50, 60}}, {{50, 60}, {0, 0}}}));

    ASSERT_TRUE(doc.SaveTaskFile(dir + "out.sptask").ok);
    // The save writes the same class records and back-references in the same places, so the output
    // matches the hand-built input exactly.
    EXPECT_EQ(Read("out.sptask"), TwoPageTask().v);
}

TEST_F(TaskFiles, PrintingIsStoredAsManualWithoutCopiesOrMarks)
{
    CBrontelDoc doc;
    doc.AddPage(Job("a", JOB_AUTO));
    doc.SetCopies(0, 3);
    doc.Check(0);
    doc.PageAt(0)->m_curves[0]->m_bSelected = 1;
    // Starts plotting the first page, so it is saved while JOB_PRINTING, with three copies, a
    // check mark and a selected curve.
    ASSERT_TRUE(doc.StartNextJob(false, true, [](const COnePage&) { return true; }).started);
    ASSERT_TRUE(doc.SaveTaskFile(dir + "t.sptask").ok);
    EXPECT_EQ(doc.PageAt(0)->m_nState, JOB_PRINTING);  // only the file says Manual

    // WrongClass shows the class name starting at byte 8, so the eight-letter name ends at byte 15
    // and byte 16 begins the first page's state.
    const auto bytes = Read("t.sptask");
    ASSERT_GT(bytes.size(), 20u);
    EXPECT_EQ(bytes[16], 0);  // after the count and the COnePage class tag

    CBrontelDoc loaded;
    ASSERT_TRUE(loaded.OpenTaskFile(dir + "t.sptask").ok);
    const COnePage& p = *loaded.PageAt(0);
    EXPECT_EQ(p.m_nState, JOB_MANUAL);
    EXPECT_EQ(p.m_nCopies, 1);
    EXPECT_EQ(p.m_bChecked, 0);
    EXPECT_EQ(p.m_curves[0]->m_bSelected, 0);
    // Only the state, copies and marks are dropped; the geometry matches the page still printing
    // in doc.
    EXPECT_EQ(Shape(p), Shape(*doc.PageAt(0)));
}

TEST_F(TaskFiles, StatesNeverWrittenLoadAsManual)
{
    // 7 and -1 are not known states and JOB_PRINTING is never saved; all three load as JOB_MANUAL.
    for (int state : {7, -1, int(JOB_PRINTING)}) {
        Write("s.sptask", TwoPageTask(state).v);
        CBrontelDoc doc;
        ASSERT_TRUE(doc.OpenTaskFile(dir + "s.sptask").ok);
        EXPECT_EQ(doc.PageAt(0)->m_nState, JOB_MANUAL) << state;
    }
}

// One unreadable input: whether the file is created at all, and the bytes it holds.
struct BadFile {
    const char* what;
    bool create;
    std::vector<uint8_t> bytes;
};

inline void PrintTo(const BadFile& c, std::ostream* os) { *os << c.what; }

class UnreadableTaskFile : public testing::TestWithParam<BadFile> {
protected:
    void SetUp() override
    {
        std::string tmpl = testing::TempDir() + "badtaskXXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl + "/";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_P(UnreadableTaskFile, FailsAndLeavesTheListAsItWas)
{
    const std::string path = dir + "bad.sptask";
    if (GetParam().create) {
        ASSERT_TRUE(WriteFileAtomic(path, GetParam().bytes.data(), GetParam().bytes.size()));
    }

    CBrontelDoc doc;
    doc.AddPage(Job("a", JOB_AUTO));
    doc.AddPage(Job("b", JOB_AUTO));
    doc.SetCopies(0, 3);
    doc.Check(1);
    // A running job, copies and a check mark are set up so the test can show none of them change;
    // the list bytes are compared along with the fields those bytes leave out.
    ASSERT_TRUE(doc.StartNextJob(false, true, [](const COnePage&) { return true; }).started);
    const COnePage* plotting = doc.PlottingJob();
    const auto before = StorePageListBytes(doc.Pages());

    const auto r = doc.OpenTaskFile(path);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(StorePageListBytes(doc.Pages()), before);
    EXPECT_EQ(doc.PageAt(0)->m_nCopies, 3);
    EXPECT_EQ(doc.PageAt(1)->m_bChecked, 1);
    // The same plotting page object must remain, so a failed open must not rebuild the page list.
    EXPECT_EQ(doc.PlottingJob(), plotting);
    EXPECT_TRUE(doc.JobFinished());
}

namespace {
std::vector<uint8_t> Truncated()
{
    // Drops the last byte, cutting the final point of the last curve short.
    auto v = TwoPageTask().v;
    v.pop_back();
    return v;
}
std::vector<uint8_t> WrongClass()
{
    auto v = TwoPageTask().v;
    v[8] = 'X';  // "COnePage" -> "XOnePage"
    return v;
}
} // namespace

// Cases: no file, an empty file, one byte short, a wrong class name, plain text, 0xFFFF followed
// by the largest 32-bit int with no pages behind it, a megabyte of zeros, and a zero count with an
// extra byte; each must fail with a message.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableTaskFile, testing::Values(
    BadFile{"missing", false, {}},
    BadFile{"empty", true, {}},
    BadFile{"truncated", true, Truncated()},
    BadFile{"wrong_class", true, WrongClass()},
    BadFile{"text", true, {'h', 'e', 'l', 'l', 'o', '\n'}},
    BadFile{"huge_count", true, Bytes().u16(0xFFFF).i32(0x7FFFFFFF).newClass("COnePage").v},
    // An empty list, then more: zeros (or anything starting with them) named .sptask.
    BadFile{"zeros", true, std::vector<uint8_t>(1 << 20, 0)},
    BadFile{"no_jobs_then_more", true, {0, 0, 'x'}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TaskFiles, SaveReplacesTheWholeFile)
{
    CBrontelDoc doc;
    for (const char* n : {"a", "b", "c"})
        doc.AddPage(Job(n));
    // Three pages first, then one: the second save must replace the file entirely, not leave the
    // longer old tail.
    ASSERT_TRUE(doc.SaveTaskFile(dir + "t.sptask").ok);
    doc.DeleteAt(0);
    doc.DeleteAt(0);
    ASSERT_TRUE(doc.SaveTaskFile(dir + "t.sptask").ok);
    EXPECT_EQ(Read("t.sptask"), StorePageListBytes(doc.Pages()));
    EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(TaskFiles, FailedSaveLeavesNothingBehind)
{
    CBrontelDoc doc;
    doc.AddPage(Job("a"));
    fs::create_directory(dir + "taken.sptask");
    // The target name is taken by a non-empty directory, so the save cannot put its file there;
    // the directory and its file must survive untouched.
    Write("taken.sptask/keep", {1, 2, 3});
    const auto r = doc.SaveTaskFile(dir + "taken.sptask");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(Read("taken.sptask/keep"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(EntriesInDir(), 1u);  // no temporary file left

    // A path whose parent directories do not exist fails too.
    EXPECT_FALSE(doc.SaveTaskFile(dir + "no/such/dir/t.sptask").ok);
}

TEST_F(TaskFiles, AutoTaskFileIsWrittenOnlyForAList)
{
    CBrontelDoc doc;
    const std::string path = dir + kAutoTaskFileName;
    // An empty list returns ok without writing the file.
    EXPECT_TRUE(SaveAutoTaskFile(doc, path).ok);
    EXPECT_FALSE(FileExists(path));
    doc.AddPage(Job("a", JOB_AUTO));
    EXPECT_TRUE(SaveAutoTaskFile(doc, path).ok);
    EXPECT_TRUE(FileExists(path));
}

TEST_F(TaskFiles, AutoTaskFileIsRestoredWithASnapshotAndWrittenAgainAtOnce)
{
    const std::string path = dir + kAutoTaskFileName;
    CBrontelDoc old;
    old.AddPage(Job("a", JOB_AUTO));
    old.AddPage(Job("b", JOB_DONE));
    ASSERT_TRUE(SaveAutoTaskFile(old, path).ok);

    CBrontelDoc doc;
    // Restore loads the list and takes one snapshot, so History holds exactly one.
    const auto r = RestoreAutoTaskFile(doc, path);
    EXPECT_EQ(r.outcome, AutoTaskLoad::Loaded);
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(doc.Count(), 2u);
    EXPECT_EQ(doc.PageAt(0)->m_nState, JOB_AUTO);
    EXPECT_EQ(doc.History().Count(), 1u);

    // A crash right now (kill, restart, kill ...) still finds every job, and
    // none that was waiting plots again by itself.
    for (int restart = 0; restart < 3; ++restart) {
        // No save happens between these restores, so the JOB_MANUAL seen here means the first
        // restore already rewrote the file with waiting jobs demoted; done jobs keep their state.
        CBrontelDoc again;
        ASSERT_EQ(RestoreAutoTaskFile(again, path).outcome, AutoTaskLoad::Loaded);
        ASSERT_EQ(again.Count(), 2u);
        EXPECT_EQ(again.PageAt(0)->m_nState, JOB_MANUAL);
        EXPECT_EQ(again.PageAt(1)->m_nState, JOB_DONE);
    }
}

TEST_F(TaskFiles, UnreadableAutoTaskFileIsKeptAndTheListUntouched)
{
    const std::string path = dir + kAutoTaskFileName;
    // An auto task file one byte short, which Restore must refuse.
    Write(kAutoTaskFileName, Truncated());
    CBrontelDoc doc;
    doc.AddPage(Job("mine"));
    const auto r = RestoreAutoTaskFile(doc, path);
    EXPECT_EQ(r.outcome, AutoTaskLoad::Failed);
    EXPECT_FALSE(r.error.empty());
    ASSERT_EQ(doc.Count(), 1u);
    EXPECT_EQ(doc.PageAt(0)->m_strFile, "mine");
    EXPECT_EQ(doc.History().Count(), 0u);
    // Moved aside under a name that says so, byte for byte.
    EXPECT_FALSE(FileExists(path));
    ASSERT_FALSE(r.movedTo.empty());
    EXPECT_TRUE(r.movedTo.starts_with(path + ".bad-")) << r.movedTo;
    // Read takes a name relative to dir, so the directory prefix is cut off movedTo.
    EXPECT_EQ(Read(r.movedTo.substr(dir.size())), Truncated());
}

// Only regular files are read: a FIFO would block the open until a writer
// came, /dev/zero would be read until memory ran out.
TEST_F(TaskFiles, OnlyRegularFilesAreRead)
{
    const std::string fifo = dir + "pipe.sptask";
    // A named pipe under a .sptask name, which LoadTaskFile must refuse.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Bounds the wait should the open block: a writer comes and goes.
    std::atomic<bool> done {false};
    // Waits up to 100 x 50 ms = 5 s for the load. If it is still running, opening the write end
    // without blocking releases an open waiting for a writer, and closing it ends the wait. That
    // open fails while no reader is waiting, hence the fd check.
    std::thread guard([&] {
        for (int i = 0; i < 100 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!done) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    });
    const PageListLoad fromFifo = LoadTaskFile(fifo);
    // Set only after the load returns, so the guard stops polling and does not open the pipe once
    // the test has moved on.
    done = true;
    guard.join();
    EXPECT_FALSE(fromFifo.ok);
    EXPECT_NE(fromFifo.error.find("not a regular file"), std::string::npos) << fromFifo.error;

    // A character device that never ends, which must be refused by type rather than read.
    const PageListLoad fromDevice = LoadTaskFile("/dev/zero");
    EXPECT_FALSE(fromDevice.ok);
    EXPECT_NE(fromDevice.error.find("not a regular file"), std::string::npos) << fromDevice.error;
}
