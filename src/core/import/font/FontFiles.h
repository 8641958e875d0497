#pragma once
// The stroke fonts ship compiled into the program and are used as files in
// the program directory, so that a font can be replaced there without a new
// build. A missing file is written again from the compiled-in copy.
#include "import/font/CStrokeFont.h"

#include <cstdint>
#include <span>
#include <string>

namespace brontel {

inline constexpr const char* kFontHzFile = "fon_hz.bin";
inline constexpr const char* kFontEnFile = "fon_en.bin";

std::span<const uint8_t> EmbeddedFontHz();
std::span<const uint8_t> EmbeddedFontEn();

// Writes each font file that is missing from `programDir` (which ends in
// '/') from the compiled-in bytes. A failure to write is not reported here:
// the load that follows fails instead.
void EnsureFontFiles(const std::string& programDir);

// EnsureFontFiles, then reads and parses both files into `font`.
// False when a file cannot be read or is damaged.
bool LoadFontFiles(const std::string& programDir, CStrokeFont& font);

} // namespace brontel
