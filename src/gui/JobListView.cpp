/*
 * A table view over JobListModel with whole-row, extended selection and a context menu. Each
 * command passes the selected rows, sorted ascending, to JobListCommands. The Delete-all
 * confirmation and the number prompts for copies and start position are shown here first.
 * Releasing the left mouse button or an Up or Down key shows the first selected job through the
 * showJob hook, and releasing Delete deletes the selected jobs. Column widths come from
 * JobListColumns and are applied again after every model reset.
 */
#include "gui/JobListView.h"

#include "centre/FrameTexts.h"
#include "centre/JobListTexts.h"
#include "gui/NumberInputDialog.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

namespace brontel::gui {

JobListView::JobListView(JobListModel& model, JobListCommands& commands, const CBrontelDoc& doc, int language,
                         Hooks hooks, QWidget* parent)
    : QTableView(parent), m_model(model), m_commands(commands), m_doc(doc), m_language(language),
      m_hooks(std::move(hooks))
{
    setModel(&m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    // Each row is the font's height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setStyleSheet(QStringLiteral("QTableView { background: rgb(245,250,255); color: rgb(0,0,255); }"));
    // A header click only forwards the column index; what it does is up to JobListCommands.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { m_commands.HeaderClicked(column); });
    // The connection is made before the first apply, so every later Refill sets the widths again.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &JobListView::ApplyColumnWidths);
    ApplyColumnWidths();
    BuildMenu();
}

void JobListView::ApplyColumnWidths()
{
    const auto columns = JobListColumns(m_language);
    for (size_t i = 0; i < columns.size(); ++i)
        setColumnWidth(int(i), columns[i].width);
    // The last column stretches past its set width to fill the view.
    horizontalHeader()->setStretchLastSection(true);
}

void JobListView::BuildMenu()
{
    m_menu = new QMenu(this);
    auto add = [this](QMenu* menu, int id, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    };
    QMenu* state = m_menu->addMenu(tr("设置状态"));
    add(state, kMenuSetAuto, tr("自动"));
    add(state, kMenuSetManual, tr("手动"));
    add(state, kMenuSetDone, tr("已完成"));
    add(m_menu, kMenuCopies, tr("修改份数"));
    add(m_menu, kMenuStartPosition, tr("修改起始位置"));
    add(m_menu, kMenuMoveToFront, tr("移至最前"));
    add(m_menu, kMenuMerge, tr("合并到一个文件"));
    add(m_menu, kMenuDeleteSelected, tr("删除所选\t DEL"));
    add(m_menu, kMenuDeleteDone, tr("删除“已完成”"));
    add(m_menu, kMenuDeleteAll, tr("删除所有"));
}

std::vector<int> JobListView::SelectedRows() const
{
    std::vector<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void JobListView::ShowFirstSelected()
{
    const auto rows = SelectedRows();
    // With nothing selected, job 0 is shown.
    if (m_hooks.showJob)
        m_hooks.showJob(rows.empty() ? 0 : rows.front());
}

void JobListView::RunCommand(int id)
{
    const auto rows = SelectedRows();
    switch (id) {
    case kMenuDeleteSelected: m_commands.DeleteSelected(rows); return;
    case kMenuDeleteDone:
        if (m_hooks.deleteDoneJobs)
            m_hooks.deleteDoneJobs();
        return;
    case kMenuDeleteAll: {
        // A non-empty refusal text stops Delete all with a warning. Otherwise the jobs are deleted
        // only when the user answers Ok.
        if (const std::string refused = m_commands.DeleteAllRefusal(); !refused.empty()) {
            QMessageBox::warning(this, QString(), QString::fromStdString(refused));
            return;
        }
        if (QMessageBox::warning(this, QStringLiteral("Note"), QStringLiteral("Clean?"),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
            m_commands.DeleteAll();
        return;
    }
    case kMenuMoveToFront: m_commands.MoveToFront(rows); return;
    case kMenuSetAuto: m_commands.SetState(rows, JOB_AUTO); return;
    case kMenuSetManual: m_commands.SetState(rows, JOB_MANUAL); return;
    case kMenuSetDone: m_commands.SetState(rows, JOB_DONE); return;
    case kMenuMerge: m_commands.Merge(rows); return;
    case kMenuCopies: {
        if (rows.empty())
            return;
        // The dialog starts from the lowest selected job's copies, and the value entered is
        // applied to every selected row.
        NumberInputDialog dialog(QString::fromUtf8(kCopiesPrompt), m_doc.PageAt(rows.front())->m_nCopies, this);
        if (dialog.exec() == QDialog::Accepted)
            m_commands.SetCopies(rows, dialog.m_dValue);
        return;
    }
    case kMenuStartPosition: {
        if (rows.empty())
            return;
        NumberInputDialog dialog(QString::fromStdString(StartPosPrompt(m_language)),
                                 m_doc.PageAt(rows.front())->m_nStartMm, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // SetStartPosition returns an empty string when it accepts the value, and refusal text
        // otherwise.
        if (const std::string refused = m_commands.SetStartPosition(rows, dialog.m_dValue); !refused.empty())
            QMessageBox::warning(this, QString(), QString::fromStdString(refused));
        return;
    }
    }
}

void JobListView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class runs first so the selection is updated before it is read.
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        ShowFirstSelected();
}

void JobListView::keyReleaseEvent(QKeyEvent* event)
{
    // The arrow keys have already moved the selection before the release, so the first selected
    // job shown here is the new one.
    QTableView::keyReleaseEvent(event);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        ShowFirstSelected();
        setFocus();
        break;
    case Qt::Key_Delete: RunCommand(kMenuDeleteSelected); break;
    default: break;
    }
}

void JobListView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu opens wherever the click lands, and its commands act on the current selection.
    m_menu->popup(event->globalPos());
}

} // namespace brontel::gui
