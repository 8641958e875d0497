#pragma once
// The job list kept across a restart: saved to the automatic task file when
// the main window closes, restored at the next start. The file is never
// simply deleted while it holds jobs nobody has written elsewhere: a crash at
// any moment leaves every job either in its folder or in the saved list.
#include "model/CBrontelDoc.h"

#include <string>

namespace brontel {

enum class AutoTaskLoad {
    NoFile,
    Loaded,
    Failed,  // unreadable: the list is unchanged and the file is moved aside, never lost
};

struct AutoTaskLoadResult {
    AutoTaskLoad outcome = AutoTaskLoad::NoFile;
    // For Failed: why, and where the file went. For Loaded: set when the
    // crash copy of the restored list could not be written.
    std::string error;
    std::string movedTo;  // Failed: the file's new name ("...sptask.bad-YYYYMMDD-HHMMSS"), empty if it stayed
};

// Replaces the list with the file's pages, takes a snapshot and writes the
// file again at once as a crash copy (jobs waiting to plot stored as Manual),
// so a crash right after the restore loses nothing and plots nothing twice.
// A file that cannot be read is renamed aside so that nothing overwrites or
// deletes it.
AutoTaskLoadResult RestoreAutoTaskFile(CBrontelDoc& doc, const std::string& path);

// Saves a non-empty list; with an empty list nothing is written and a crash
// copy left from this run is deleted.
TaskFileResult SaveAutoTaskFile(const CBrontelDoc& doc, const std::string& path);

// The list written to the automatic task file while the program runs, so
// that a job taken from a watched folder survives a crash: the next start
// loads it. Jobs waiting to plot are stored as Manual, because after a crash
// the list on disk may predate plots that already happened; the operator
// restarts them.
TaskFileResult SaveCrashCopy(const CBrontelDoc& doc, const std::string& path);

} // namespace brontel
