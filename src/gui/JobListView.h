#pragma once
// The job list pane: one row per job, multiple selection, the context menu
// 1200-1209, Delete and the arrow keys, and header clicks that sort. Every
// command is forwarded to the core's JobListCommands.
#include "centre/JobListCommands.h"
#include "gui/JobListModel.h"

#include <QTableView>

#include <functional>
#include <vector>

class QMenu;

namespace brontel::gui {

enum JobListMenuId {
    kMenuDeleteSelected = 1200,
    kMenuDeleteDone = 1201,
    kMenuDeleteAll = 1202,
    kMenuMoveToFront = 1203,
    kMenuSetAuto = 1204,
    kMenuSetManual = 1205,
    kMenuSetDone = 1206,
    kMenuMerge = 1207,
    kMenuCopies = 1208,
    kMenuStartPosition = 1209,
};

class JobListView : public QTableView {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(int)> showJob;     // the drawing view shows this job
        std::function<void()> deleteDoneJobs; // the frame's delete-done handler
    };

    JobListView(JobListModel& model, JobListCommands& commands, const CBrontelDoc& doc, int language, Hooks hooks,
                QWidget* parent = nullptr);

    // Runs a context-menu command on the current selection.
    void RunCommand(int id);
    // The context menu as built for a right click (for tests).
    QMenu* ContextMenu() const { return m_menu; }
    std::vector<int> SelectedRows() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildMenu();
    void ShowFirstSelected();
    void ApplyColumnWidths();

    JobListModel& m_model;
    JobListCommands& m_commands;
    const CBrontelDoc& m_doc;
    const int m_language;
    Hooks m_hooks;
    QMenu* m_menu = nullptr;
};

} // namespace brontel::gui
