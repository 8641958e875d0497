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

// Saves a non-empty list; with an empty list nothing is written (and no file
// exists, since it was deleted when it was restored).
TaskFileResult SaveAutoTaskFile(const CBrontelDoc& doc, const std::string& path);

} // namespace brontel
