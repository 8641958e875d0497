#pragma once
// Whole-file helpers shared by every module that stores something on disk.
#include <cstdint>
#include <string>
#include <vector>

namespace brontel {

// Reads the whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out);

// Replaces the file atomically: the bytes go to a temporary file beside the
// target, which is flushed to disk and then renamed over the target, so a
// crash leaves either the old or the new file, never a torn one.
// Returns false (and leaves the target untouched) on any failure.
// Temporary files of earlier writes to `path` that were killed midway are
// removed first, so repeated kills cannot fill the disk.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);

// Removes what killed writes to `path` left behind: temporary files of this
// user beside it, unchanged for a minute and held by no write in progress.
void RemoveStaleTemporaries(const std::string& path);

bool FileExists(const std::string& path);

} // namespace brontel
