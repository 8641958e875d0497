#pragma once
// Writing pages back out as HP-GL: pen selection, one pen-up move and one
// pen-down polyline per curve, and a page advance per page. Coordinates
// are written as held by the page, without scaling or offset.
#include "model/COnePage.h"
#include "model/PageArchive.h"

#include <span>
#include <string>

namespace brontel {

// The text of one page: "SP%d;" before the first curve and at every pen
// change, "PU%d,%d;PD" then "%d,%d," per point and ";" per curve with
// points, then "PG;".
void AppendPageText(const COnePage& page, std::string& out);

// The single-page file text: "IN;" and the page.
std::string FormatSinglePage(const COnePage& page);
// The job-list file text: every page in order, no "IN;".
std::string FormatPageList(std::span<const COnePage* const> pages);

// The path a backup of `fileName` gets in `backupDir`, always inside it:
// while a file of that name exists, the name's last four characters become
// "_1.p" and "lt" is appended (a.plt, a_1.plt, a_1_1.plt, ...; a name shorter
// than four characters keeps its characters). A name too long for the file
// system is shortened and numbered instead of skipped.
std::string BackupPath(const std::string& backupDir, const std::string& fileName);

// Results of the writers.
enum PltWriteResult : int { kPltWriteOk = 0, kPltWriteFailed = -1 };

// Writes `page` as a single-page file named after `fileName` (no folder)
// into `backupDir`, never over an existing file. On failure nothing is written.
int WritePlt(const COnePage& page, const std::string& fileName, const std::string& backupDir);

// Writes every page into one file at `path`, replacing it. On failure the
// previous file, if any, is left as it was.
int ExportList(const std::string& path, std::span<const COnePage* const> pages);
// The job list as the document holds it.
int ExportList(const std::string& path, const PageList& pages);

} // namespace brontel
