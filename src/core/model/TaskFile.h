#pragma once
// Task files (*.sptask): the job list in the object archive, with no header
// of its own. A job being plotted is stored as Manual; copies, list marks and
// curve selection are not stored.
#include "model/PageArchive.h"

#include <string>

namespace brontel {

inline constexpr const char* kTaskFileExtension = ".sptask";
inline constexpr const char* kTaskFileFilter = "喷墨打印任务(*.sptask)";
// The job list saved on closing and restored at the next start, in the
// program directory.
inline constexpr const char* kAutoTaskFileName = "last2_10_11.sptask";

struct TaskFileResult {
    bool ok = false;
    std::string error;  // why it failed, when !ok
};

// Replaces `path` atomically: on failure the previous file is untouched.
TaskFileResult SaveTaskFile(const PageList& pages, const std::string& path,
                            StoredStates states = StoredStates::AsHeld);

// Far above any job list: a marker of 20 million points stores in 160 MB.
inline constexpr size_t kMaxTaskFileBytes = size_t{1} << 30;

// Reads a whole task file, a regular file of at most kMaxTaskFileBytes. On
// failure the result holds no pages. A list of no jobs followed by more
// bytes is not a task file (zeros, say, read as an empty list).
PageListLoad LoadTaskFile(const std::string& path);

} // namespace brontel
