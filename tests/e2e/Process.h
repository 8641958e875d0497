#pragma once
// A program run by a test: its output goes to files, it is waited for with a
// time-out, and it is killed if the test ends first.
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace brontel::test {

class Process {
public:
    // Runs `program` with `args`; stdout and stderr go to the two files.
    Process(const std::string& program, const std::vector<std::string>& args, const std::string& outFile,
            const std::string& errFile);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return m_pid > 0; }
    void Signal(int signal);
    // The exit status, 128 + signal when killed, or -1 when still running after `timeout`.
    int Wait(std::chrono::milliseconds timeout);

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
};

std::string ReadText(const std::string& path);
// Waits for `path` to hold a complete line ending in '\n'; "" after the time-out.
std::string WaitForLine(const std::string& path, std::chrono::milliseconds timeout);

} // namespace brontel::test
