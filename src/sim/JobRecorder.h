#pragma once
// The simulated plotter's output: per job DIR/job-NNN.json with what
// happened, and the printed paper DIR/job-NNN.png. Numbers continue after
// the jobs already in DIR, so runs never overwrite each other.
#include "IJobSink.h"
#include "PrintedPaper.h"

#include <ostream>
#include <string>

namespace brontel::sim {

class JobRecorder : public IJobSink {
public:
    // `log` (may be null) receives one line per job event.
    JobRecorder(std::string outDir, std::ostream* log);

    void JobStarted(int32_t rowsPerBand, int32_t bandCount, const wire::ParamRecord& params) override;
    void BandPrinted(int32_t band, std::span<const uint8_t> stream) override;
    void JobEnded(const JobReport& report) override;

    std::string JobPath(int job, const char* extension) const;
    int LastJob() const { return m_job; }

private:
    int NextJobNumber() const;

    std::string m_outDir;
    std::ostream* m_log;
    int m_job = 0;
    PrintedPaper m_paper;
    bool m_paperOk = false;
};

} // namespace brontel::sim
