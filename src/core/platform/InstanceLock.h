#pragma once
// The single-instance rule for a program directory: an advisory lock
// (flock) on a lock file in that directory, held for the life of the
// process. The kernel drops it when the process ends, however it ends, so a
// crash never leaves a stale lock behind. The holder's pid is written into
// the file only so that a refused copy can name it.
//
// POSIX only; any thread, but one object per program directory per process
// (flock locks belong to the open file, so a second object in the same
// process is refused like another process would be).
#include <string>
#include <sys/types.h>

namespace brontel {

class InstanceLock {
public:
    // The lock file's name in the program directory.
    static constexpr const char* kFileName = "brontel.lock";

    enum class Outcome {
        Acquired,
        HeldElsewhere,  // another process holds it; heldBy() names it when known
        Failed,         // the lock file could not be opened or locked; error() says why
    };

    // Tries once, never waits. `dir` ends in '/' or not.
    explicit InstanceLock(const std::string& dir);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Outcome outcome() const { return m_outcome; }
    bool held() const { return m_outcome == Outcome::Acquired; }
    // The pid the holder wrote into the file; 0 when not known.
    pid_t heldBy() const { return m_heldBy; }
    const std::string& error() const { return m_error; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    int m_fd = -1;
    Outcome m_outcome = Outcome::Failed;
    pid_t m_heldBy = 0;
    std::string m_error;
};

} // namespace brontel
