#include "autoplot/FileSettleWatch.h"

#include <iterator>

namespace brontel {

FileSettleWatch::FileSettleWatch(Clock now)
    : m_now(std::move(now))
{
}

bool FileSettleWatch::IsSettled(const std::string& path, int64_t size, std::chrono::system_clock::time_point modified)
{
    auto [it, isNew] = m_seen.try_emplace(path);
    Seen& seen = it->second;
    const bool changed = !isNew && (seen.size != size || seen.modified != modified);
    seen.size = size;
    seen.modified = modified;
    seen.seenThisPass = true;
    // A file first seen already quiet for two seconds is taken at once: it
    // was complete before this program looked.
    return !changed && m_now() - modified >= kQuietTime;
}

void FileSettleWatch::EndPass()
{
    for (auto it = m_seen.begin(); it != m_seen.end();) {
        if (!it->second.seenThisPass) {
            it = m_seen.erase(it);
        } else {
            it->second.seenThisPass = false;
            ++it;
        }
    }
}

} // namespace brontel
