#pragma once
// The plot centre as `plot` and `serve` run it: messages on stderr, no list
// to redraw, the link as the command's options say.
#include "cli/CliOptions.h"
#include "cli/LinkOptions.h"
#include "cli/StderrNotifier.h"

#include "centre/PlotCentre.h"

namespace brontel::cli {

class CliCentre {
public:
    CliCentre(const CliOptions& options, const LinkOptions& link);

    PlotCentre& operator*() { return m_centre; }
    PlotCentre* operator->() { return &m_centre; }

private:
    struct NoView : IJobListView {
        void RefreshList() override {}
        void ShowPage(int) override {}
    };

    StderrNotifier m_notifier;
    NoView m_view;
    PlotCentre m_centre;
};

} // namespace brontel::cli
