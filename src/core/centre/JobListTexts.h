#pragma once
// What the job list shows: its columns by language and the text of each
// cell. Any view (a table in the window, `brontel-cli status`) shows the same.
#include "model/COnePage.h"

#include <span>
#include <string>

namespace brontel {

struct JobListColumn {
    const char* title;
    int width;     // pixels
    bool centred;  // else left-aligned
};

enum JobListColumnIndex {
    kColNumber = 0,
    kColState,
    kColSize,
    kColCopies,
    kColStart,
    kColTime,
    kColFile,
    kJobListColumnCount,
};

// The seven columns for `language` (0-3); none for any other value.
std::span<const JobListColumn> JobListColumns(int language);

// The text of `column` for the job at list index `index` (0-based).
std::string JobListCell(const COnePage& page, int index, int column, int language);

// The state as the list names it; empty for a state the list does not know.
std::string JobStateText(int state, int language);

// The time a job was added, "%04d-%02d-%02d %02d:%02d:%02d" in local time.
std::string AddedTimeText(int64_t secondsSince1970);

} // namespace brontel
