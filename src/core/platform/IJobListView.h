#pragma once
// How the core asks the front end to redraw the job list. Called only on the
// thread that owns the job list.

namespace brontel {

class IJobListView {
public:
    virtual ~IJobListView() = default;
    virtual void RefreshList() = 0;
    virtual void ShowPage(int index) = 0;
};

} // namespace brontel
