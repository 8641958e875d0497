#pragma once

namespace brontel {

// Job states of a page in the job list.
enum JobState : int {
    JOB_MANUAL = 0,
    JOB_AUTO = 1,
    JOB_PRINTING = 2,
    JOB_DONE = 3,
};

} // namespace brontel
