#pragma once
// Whole-file helpers shared by every module that stores something on disk.
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace brontel {

// Reads the whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out);

enum class ReadFileResult { Ok, CannotOpen, NotRegular, TooLarge, ReadError };

// Reads a regular file of at most maxBytes. A FIFO, a device (/dev/zero) or
// a directory is refused without blocking on it or reading from it; a file
// that grows past maxBytes while being read is refused too. `out` is empty
// unless Ok; errno tells why an open failed.
ReadFileResult ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out);
const char* DescribeReadFileResult(ReadFileResult result);

// Opens `path` read-only only when it is still the regular file `seen` (an
// lstat of that path) describes: a final symlink is not followed, and a file
// swapped in since `seen` was taken is refused. Never blocks on a FIFO.
// Returns the descriptor (the caller closes it), or -1.
int OpenSeenRegularFile(const std::string& path, const struct stat& seen);

// Replaces the file atomically: the bytes go to a temporary file beside the
// target, which is flushed to disk and then renamed over the target, so a
// crash leaves either the old or the new file, never a torn one.
// Returns false (and leaves the target untouched) on any failure.
// Temporary files of earlier writes to `path` that were killed midway are
// removed first, so repeated kills cannot fill the disk.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);

// Removes what killed writes to `path` left behind: temporary files of this
// user beside it, unchanged for a minute and held by no write in progress.
void RemoveStaleTemporaries(const std::string& path);

bool FileExists(const std::string& path);

// Closes a file descriptor when it goes out of scope.
class FdCloser {
public:
    explicit FdCloser(int fd) : m_fd(fd) {}
    ~FdCloser();
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

private:
    int m_fd;
};

} // namespace brontel
