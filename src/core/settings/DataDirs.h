#pragma once
// The two automatic plot directories and their backup directories.
#include "settings/CSettings.h"
#include "settings/SettingsStatus.h"

namespace brontel {

inline constexpr char kDefaultDataDirMm[] = "PlotDirMm";
inline constexpr char kDefaultDataDirMil[] = "PlotDirMil";
inline constexpr char kBakDirName[] = "bak";

// Run once at start-up, after the settings are read. A directory setting
// stays when it is at least 3 characters long, names an existing directory
// and is not the program directory (the scan deletes what it reads, and the
// program's own files live there); otherwise it becomes "PlotDirMm/" or
// "PlotDirMil/" under the program directory. The backup directories are the
// data directories followed by "bak/". Missing directories are created.
// Every path ends with '/'. Fails, listing them, when directories could not
// be created; the paths are set all the same.
SettingsStatus SetUpDataDirs(CSettings& settings);

} // namespace brontel
