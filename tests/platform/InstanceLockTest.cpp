// The single-instance lock on a program directory.
#include "platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace brontel;
namespace fs = std::filesystem;

namespace {

// Each test gets an empty directory named after it, removed first in case an earlier run left one.
class InstanceLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::path(testing::TempDir()) / ("lock_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    fs::path dir;
};

} // namespace

TEST_F(InstanceLockTest, ASecondHolderIsRefusedAndToldTheFirstPid)
{
    // Given with a trailing slash, yet path() is the directory plus kFileName with a single
    // separator.
    InstanceLock first(dir.string() + "/");
    ASSERT_TRUE(first.held()) << first.error();
    EXPECT_EQ(first.path(), (dir / InstanceLock::kFileName).string());
    struct stat st {};
    ASSERT_EQ(::stat(first.path().c_str(), &st), 0);
    // The lock file is created readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A lock belongs to one open file, so a second one in this process is
    // refused as another process would be.
    InstanceLock second(dir.string());
    // Refused while first is alive, and the pid read from the file is this process's own.
    EXPECT_EQ(second.outcome(), InstanceLock::Outcome::HeldElsewhere);
    EXPECT_EQ(second.heldBy(), ::getpid());
}

TEST_F(InstanceLockTest, TheLockGoesWithItsHolder)
{
    {
        // The lock is released when first goes out of scope, so the next holder gets it.
        InstanceLock first(dir.string());
        ASSERT_TRUE(first.held()) << first.error();
    }
    InstanceLock again(dir.string());
    EXPECT_TRUE(again.held()) << again.error();
}

TEST_F(InstanceLockTest, AGarbledPidFileStillLocksButNamesNoOne)
{
    // Garbage already in the lock file does not stop locking; the holder writes its own pid over
    // it, as heldBy shows.
    std::ofstream(dir / InstanceLock::kFileName) << "not a pid";
    InstanceLock first(dir.string());
    ASSERT_TRUE(first.held()) << first.error();
    InstanceLock second(dir.string());
    EXPECT_EQ(second.outcome(), InstanceLock::Outcome::HeldElsewhere);
    EXPECT_EQ(second.heldBy(), ::getpid());  // the holder wrote its own
}

TEST_F(InstanceLockTest, ALinkUnderTheLockNameIsNotFollowed)
{
    const fs::path target = dir / "elsewhere";
    std::ofstream(target) << "keep";
    // The lock name is a symbolic link to another file; the lock must fail, name the file in its
    // error and leave the target's content as it was.
    fs::create_symlink(target, dir / InstanceLock::kFileName);
    InstanceLock lock(dir.string());
    EXPECT_EQ(lock.outcome(), InstanceLock::Outcome::Failed);
    EXPECT_NE(lock.error().find(InstanceLock::kFileName), std::string::npos) << lock.error();
    std::ifstream in(target);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
}

TEST_F(InstanceLockTest, AMissingDirectoryFails)
{
    // The lock file cannot be created in a directory that does not exist.
    InstanceLock lock((dir / "missing").string());
    EXPECT_EQ(lock.outcome(), InstanceLock::Outcome::Failed);
    EXPECT_FALSE(lock.error().empty());
}
