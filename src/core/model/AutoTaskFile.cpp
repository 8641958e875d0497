/*
 * Restores, saves and crash-copies the automatic task file for the job list. A restore that fails
 * leaves the list alone and renames the file with a timestamp. A successful restore snapshots the
 * list and at once rewrites the file through SaveCrashCopy.
 */
#include "model/AutoTaskFile.h"

#include "platform/FileUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace brontel {

namespace {

// "path.bad-YYYYMMDD-HHMMSS" in local time.
std::string BadName(const std::string& path)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    // Stays "unknown-time" if localtime_r cannot convert the clock.
    char stamp[32] = "unknown-time";
    if (::localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return path + ".bad-" + stamp;
}

} // namespace

AutoTaskLoadResult RestoreAutoTaskFile(CBrontelDoc& doc, const std::string& path)
{
    AutoTaskLoadResult result;
    // A missing file gives the NoFile outcome with no error.
    if (!FileExists(path))
        return result;
    const TaskFileResult open = doc.OpenTaskFile(path);
    if (!open.ok) {
        result.outcome = AutoTaskLoad::Failed;
        result.error = open.error;
        const std::string aside = BadName(path);
        // When the rename fails, the file stays under its own name, movedTo stays empty and the
        // system error is added to the message.
        if (std::rename(path.c_str(), aside.c_str()) == 0)
            result.movedTo = aside;
        else
            result.error += "; it could not be moved aside (" + std::string(std::strerror(errno)) + ")";
        return result;
    }
    // The snapshot is taken after the load, so the undo history starts from the restored list.
    doc.TakeSnapshot();
    result.outcome = AutoTaskLoad::Loaded;
    if (const TaskFileResult copy = SaveCrashCopy(doc, path); !copy.ok)
        result.error = copy.error;
    return result;
}

TaskFileResult SaveAutoTaskFile(const CBrontelDoc& doc, const std::string& path)
{
    if (doc.Count() == 0) {
        // A crash copy written while the program ran must not bring back
        // jobs that were deleted since.
        if (FileExists(path) && std::remove(path.c_str()) != 0)
            return {false, "cannot delete " + path};
        return {true, {}};
    }
    return doc.SaveTaskFile(path);
}

TaskFileResult SaveCrashCopy(const CBrontelDoc& doc, const std::string& path)
{
    return SaveTaskFile(doc.Pages(), path, StoredStates::ParkQueued);
}

} // namespace brontel
