#pragma once
// The job list kept across a restart: saved to the automatic task file when
// the main window closes, restored (and the file deleted) at the next start.
#include "model/CBrontelDoc.h"

#include <string>

namespace brontel {

enum class AutoTaskLoad {
    NoFile,
    Loaded,
    Failed,  // unreadable: the list is unchanged and the file is left for inspection
};

struct AutoTaskLoadResult {
    AutoTaskLoad outcome = AutoTaskLoad::NoFile;
    std::string error;  // for Failed, and for Loaded when the file could not be deleted
};

// Replaces the list with the file's pages, takes a snapshot and deletes the
// file, so that a later start does not bring back jobs deleted meanwhile.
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
