/*
 * POSIX file helpers. They read whole files, with or without a size bound, and open a file only if
 * it is the one seen earlier by stat. WriteFileAtomic writes through a locked temporary renamed
 * over the target, first removing temporaries left by writes that never finished. FdCloser closes
 * a descriptor on scope exit.
 */
#include "platform/FileUtil.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brontel {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out)
{
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // The fstat size only reserves memory; reading runs to end of file, so a file that changes
    // size meanwhile is read as it is.
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            // A failed read leaves out empty, never partial.
            out.clear();
            return false;
        }
        if (n == 0)
            break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return true;
}

ReadFileResult ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out)
{
    out.clear();
    // O_NONBLOCK keeps open from waiting on a FIFO. The fstat on the descriptor checks the object
    // actually opened, not whatever the path names later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return ReadFileResult::CannotOpen;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadFileResult::NotRegular;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return ReadFileResult::TooLarge;
    }
    out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[65536];
    ReadFileResult result = ReadFileResult::Ok;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result = ReadFileResult::ReadError;
            break;
        }
        if (n == 0)
            break;
        // The file may grow after fstat, so the limit is checked on every read. out.size() never
        // exceeds maxBytes, so the subtraction cannot wrap: with maxBytes 100 and 90 bytes held, a
        // 20-byte read gives TooLarge.
        if (static_cast<size_t>(n) > maxBytes - out.size()) {
            result = ReadFileResult::TooLarge;
            break;
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    if (result != ReadFileResult::Ok)
        out.clear();
    return result;
}

const char* DescribeReadFileResult(ReadFileResult result)
{
    switch (result) {
    case ReadFileResult::Ok: return "ok";
    case ReadFileResult::CannotOpen: return "cannot open the file";
    case ReadFileResult::NotRegular: return "not a regular file";
    case ReadFileResult::TooLarge: return "the file is too large";
    case ReadFileResult::ReadError: return "cannot read the file";
    }
    return "unknown failure";
}

int OpenSeenRegularFile(const std::string& path, const struct stat& seen)
{
    if (!S_ISREG(seen.st_mode))
        return -1;
    // O_NOFOLLOW refuses a symbolic link as the last component. Device and inode must also match
    // `seen`, so the descriptor is the very file examined earlier; the caller owns it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != seen.st_dev || st.st_ino != seen.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

static bool WriteAll(int fd, const uint8_t* p, size_t size)
{
    // write may take fewer bytes than asked; the loop resumes after them and retries on EINTR.
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

namespace {

// mkstemp replaces the six trailing X characters in place.
constexpr char kTempSuffix[] = ".tmpXXXXXX";
// A temporary file nobody holds and that has not changed for this long was
// left by a write that never finished (the program was killed).
constexpr time_t kStaleAfterSeconds = 60;

} // namespace

void RemoveStaleTemporaries(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp";
    // Only names shaped like this file's temporaries qualify: for "/a/b.sptask" the directory is
    // "/a/", the prefix "b.sptask.tmp" and the name length 18.
    const size_t nameSize = prefix.size() + 6;
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() != nameSize || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string candidate = dir + name;
        const int fd = ::open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        // Ours only: a regular file of this user, not written to lately, and
        // not locked by a write in progress.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            now - st.st_mtime > kStaleAfterSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(candidate.c_str());
        ::close(fd);
    }
    ::closedir(d);
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size)
{
    RemoveStaleTemporaries(path);
    std::string tmp = path + kTempSuffix;
    // mkstemp rewrites tmp in place and creates the file with owner-only permissions. The
    // temporary sits beside `path`, so the rename stays within one directory.
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return false;
    // Held while the write lasts, so nobody takes it for a stale one.
    ::flock(fd, LOCK_EX | LOCK_NB);
    bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size);
    // Data is flushed before the rename, so the name only ever points at contents already on disk.
    ok = ok && ::fsync(fd) == 0;
    // close runs even after an earlier failure, and its own failure also fails the write.
    ok = (::close(fd) == 0) && ok;
    // Widens mkstemp's owner-only mode to read access for everyone.
    ok = ok && ::chmod(tmp.c_str(), 0644) == 0;
    ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // The directory fsync is best effort; its failure does not change the result.
    return true;
}

FdCloser::~FdCloser()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts, while directories and
    // devices do not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace brontel
