#include "platform/FileUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace brontel {
namespace {

fs::path FreshDir()
{
    const auto dir = fs::path(testing::TempDir()) /
                     (std::string("fileutil_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

fs::path Leftover(const fs::path& dir, const std::string& name, bool old)
{
    const fs::path p = dir / name;
    std::ofstream(p) << std::string(1000, 'x');
    if (old)
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
    return p;
}

// Twenty kills during a large write must not leave twenty copies on disk.
TEST(WriteFileAtomic, RemovesWhatKilledWritesToTheSameFileLeft)
{
    const fs::path dir = FreshDir();
    const std::string target = (dir / "out.sptask").string();
    const fs::path stale = Leftover(dir, "out.sptask.tmpAb12Cd", true);
    const fs::path fresh = Leftover(dir, "out.sptask.tmpQq34Rr", false);     // may be a write going on now
    const fs::path held = Leftover(dir, "out.sptask.tmpZz56Yy", true);       // a write going on now
    const fs::path other = Leftover(dir, "other.sptask.tmpAb12Cd", true);    // another file's
    const fs::path similar = Leftover(dir, "out.sptask.tmpAb12Cd.keep", true);  // not one of ours
    const int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomic(target, "data", 4));
    ::close(fd);

    EXPECT_FALSE(fs::exists(stale));
    for (const fs::path& kept : {fresh, held, other, similar})
        EXPECT_TRUE(fs::exists(kept)) << kept;
    EXPECT_EQ(fs::file_size(target), 4u);
}

} // namespace
} // namespace brontel
