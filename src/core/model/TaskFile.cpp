/*
 * Saves and loads task files by passing the job list through the page archive and the atomic,
 * size-bounded file helpers. Each failure becomes a message that names the path.
 */
#include "model/TaskFile.h"

#include "platform/FileUtil.h"

namespace brontel {

TaskFileResult SaveTaskFile(const PageList& pages, const std::string& path, StoredStates states)
{
    TaskFileResult result;
    const std::vector<uint8_t> bytes = StorePageListBytes(pages, states);
    if (!WriteFileAtomic(path, bytes.data(), bytes.size())) {
        result.error = "cannot write " + path;
        return result;
    }
    result.ok = true;
    return result;
}

PageListLoad LoadTaskFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    // A file that cannot be opened gets the bare message; every other read failure adds the
    // reader's reason.
    if (const ReadFileResult read = ReadRegularFile(path, kMaxTaskFileBytes, bytes); read != ReadFileResult::Ok) {
        PageListLoad result;
        result.error = "cannot read " + path;
        if (read != ReadFileResult::CannotOpen)
            result.error += std::string(" (") + DescribeReadFileResult(read) + ")";
        return result;
    }
    PageListLoad result = LoadPageList(bytes);
    if (!result.ok) {
        result.error = path + ": not a task file (" + result.error + ")";
    } else if (result.pages.empty() && result.trailingBytes > 0) {
        result.ok = false;
        result.error = path + ": not a task file (no jobs, then " + std::to_string(result.trailingBytes) +
                       " bytes of something else)";
    }
    return result;
}

} // namespace brontel
