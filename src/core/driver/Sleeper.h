#pragma once
// Every pause of the plot engine's threads goes through one Sleeper: it
// scales the pauses (1.0 in the program; tests run the same loops faster),
// and Interrupt ends every pause at once, then and later, so that closing the
// program never waits for a thread's pause to run out.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace brontel {

class Sleeper {
public:
    explicit Sleeper(double scale = 1.0) : m_scale(scale) {}
    Sleeper(const Sleeper&) = delete;
    Sleeper& operator=(const Sleeper&) = delete;

    // Waits `pause` × scale; false when interrupted (the caller ends its turn).
    bool Sleep(std::chrono::milliseconds pause);
    void Interrupt();
    bool Interrupted() const;

private:
    const double m_scale;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_interrupted = false;
};

} // namespace brontel
