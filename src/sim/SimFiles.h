#pragma once
// The few file operations the simulator needs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brontel::sim {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
// Written beside `path` under a temporary name and renamed over it, so a
// reader never sees half a file.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);

} // namespace brontel::sim
