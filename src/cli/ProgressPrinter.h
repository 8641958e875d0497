#pragma once
// What `plot` and `serve` print while they run: the plotter's state as the
// control panel words it, in English ("Plotting 33.33%"), and each job's
// state, one line per change. On a terminal the plotter's state is one live
// line instead.
#include "centre/PlotCentre.h"

#include <cstdio>
#include <string>
#include <vector>

namespace brontel::cli {

class ProgressPrinter {
public:
    explicit ProgressPrinter(std::FILE* out);

    // On the thread that owns the job list.
    void Update(PlotCentre& centre);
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
