#include "model/AutoTaskFile.h"

#include "platform/FileUtil.h"

#include <cstdio>

namespace brontel {

AutoTaskLoadResult RestoreAutoTaskFile(CBrontelDoc& doc, const std::string& path)
{
    AutoTaskLoadResult result;
    if (!FileExists(path))
        return result;
    const TaskFileResult open = doc.OpenTaskFile(path);
    if (!open.ok) {
        result.outcome = AutoTaskLoad::Failed;
        result.error = open.error;
        return result;
    }
    doc.TakeSnapshot();
    result.outcome = AutoTaskLoad::Loaded;
    if (std::remove(path.c_str()) != 0)
        result.error = "cannot delete " + path;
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
