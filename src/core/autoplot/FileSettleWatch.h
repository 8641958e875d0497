#pragma once
// Whether a file dropped into a watched folder is complete. A writer on
// Linux cannot hold a file exclusively, so a file counts as still being
// written while its size or modification time changed since the previous
// pass, or while it was modified less than two seconds ago.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace brontel {

class FileSettleWatch {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr std::chrono::seconds kQuietTime {2};

    explicit FileSettleWatch(Clock now = [] { return std::chrono::system_clock::now(); });

    // Call once per file per pass. True when the file may be consumed now.
    bool IsSettled(const std::string& path, int64_t size, std::chrono::system_clock::time_point modified);

    // Forget files that were not seen in the pass that just ended.
    void EndPass();

    // The file was consumed: a new file of the same name is a new file.
    void Forget(const std::string& path) { m_seen.erase(path); }

private:
    struct Seen {
        int64_t size = 0;
        std::chrono::system_clock::time_point modified;
        bool seenThisPass = false;
    };
    Clock m_now;
    std::map<std::string, Seen> m_seen;
};

} // namespace brontel
