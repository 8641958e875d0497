#pragma once
// What `plot` and `serve` print while they run: the plotter's state as the
// control panel words it in English ("Plotting 33.33%"), and each job's
// state, one line per change. On a terminal the plotter's state is one live
// line instead.
#include "driver/EngineState.h"
#include "model/CBrontelDoc.h"

#include <cstdio>
#include <string>
#include <vector>

namespace brontel::cli {

// The status text for the plotter's state; empty while plotting a job
// without bands.
std::string StatusLine(bool online, uint8_t status, int32_t bandsDone, int32_t bandCount);

class ProgressPrinter {
public:
    explicit ProgressPrinter(std::FILE* out);

    // On the thread that owns the job list.
    void Update(const EngineState& state, const CBrontelDoc& doc);
    void Finish();

private:
    struct Seen {
        const COnePage* page;  // compared, never followed: the page may be gone
        int state;
    };

    void PrintLine(const std::string& line);

    std::FILE* m_out;
    bool m_live;
    bool m_liveShown = false;
    std::string m_status;
    std::vector<Seen> m_jobs;
};

} // namespace brontel::cli
