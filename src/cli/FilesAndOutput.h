#pragma once
#include <span>
#include <string>
#include <vector>

namespace brontel::cli {

// The "FILE... -o OUT" arguments of the commands that build a job list.
struct FilesAndOutput {
    std::vector<std::string> files;
    std::string out;
};

// False when no file or no -o OUT was given.
bool ParseFilesAndOutput(std::span<const std::string> args, FilesAndOutput& parsed);

} // namespace brontel::cli
