#include "platform/InstanceLock.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brontel {

namespace {

std::string Errno(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

// The pid a holder wrote: decimal digits, maybe followed by a newline.
pid_t ReadPid(int fd)
{
    char text[32] {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return 0;
    long pid = 0;
    const auto [end, ec] = std::from_chars(text, text + n, pid);
    if (ec != std::errc() || pid <= 0 || (end != text + n && *end != '\n'))
        return 0;
    return static_cast<pid_t>(pid);
}

bool WritePid(int fd)
{
    const std::string text = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0)
        return false;
    return ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

} // namespace

InstanceLock::InstanceLock(const std::string& dir)
{
    m_path = dir;
    if (!m_path.empty() && m_path.back() != '/')
        m_path += '/';
    m_path += kFileName;

    // O_NOFOLLOW: a link planted under the lock file's name must not make us
    // create or truncate a file elsewhere.
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0) {
        m_error = Errno(("cannot open " + m_path).c_str());
        return;
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_error = m_path + " is not a regular file";
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            m_outcome = Outcome::HeldElsewhere;
            m_heldBy = ReadPid(m_fd);
        } else {
            m_error = Errno(("cannot lock " + m_path).c_str());
        }
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    // The pid is a courtesy for the refused copy's message; the lock holds
    // without it, so a failed write is not a failure to start.
    (void)WritePid(m_fd);
    m_outcome = Outcome::Acquired;
}

InstanceLock::~InstanceLock()
{
    if (m_fd < 0)
        return;
    // Emptied before the lock goes, so a later reader never names a pid
    // that no longer holds it. The file itself stays: removing it would let
    // a newcomer lock a fresh file while a waiter still locks the old one.
    // A failure leaves only a stale hint (the next holder overwrites it),
    // and there is no one left to tell at exit.
    const bool emptied = ::ftruncate(m_fd, 0) == 0;
    static_cast<void>(emptied);
    ::close(m_fd);
}

} // namespace brontel
