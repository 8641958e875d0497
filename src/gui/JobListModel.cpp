/*
 * A table model that reads every cell from the doc when a view asks for it. The row count is the
 * doc's count, columns and titles come from JobListColumns for the language, and cell texts come
 * from JobListCell. No rows are stored, so Refill only resets the model and the views then query
 * everything again.
 */
#include "gui/JobListModel.h"

#include "centre/JobListTexts.h"

#include <QBrush>
#include <QColor>

namespace brontel::gui {

namespace {
// These colours match the stylesheet JobListView sets, so model cells and empty view space look
// the same.
const QColor kBackground(245, 250, 255);
const QColor kText(0, 0, 255);
} // namespace

JobListModel::JobListModel(const CBrontelDoc& doc, int language, QObject* parent)
    : QAbstractTableModel(parent), m_doc(doc), m_language(language)
{
}

void JobListModel::Refill()
{
    // The reset has nothing to change inside it. It only makes attached views discard what they
    // have and read everything from the doc again.
    beginResetModel();
    endResetModel();
}

int JobListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: any valid parent has no child rows.
    return parent.isValid() ? 0 : static_cast<int>(m_doc.Count());
}

int JobListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(JobListColumns(m_language).size());
}

QVariant JobListModel::data(const QModelIndex& index, int role) const
{
    // For a row past the end of the list, PageAt gives null and every role returns an empty value.
    const COnePage* page = m_doc.PageAt(index.row());
    if (!page)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(JobListCell(*page, index.row(), index.column(), m_language));
    case Qt::TextAlignmentRole: {
        const auto columns = JobListColumns(m_language);
        // A column index past the column list is left-aligned.
        const bool centred = size_t(index.column()) < columns.size() && columns[size_t(index.column())].centred;
        return int((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    case Qt::ForegroundRole: return QBrush(kText);
    case Qt::BackgroundRole: return QBrush(kBackground);
    default: return {};
    }
}

QVariant JobListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const auto columns = JobListColumns(m_language);
    // Vertical headers and out-of-range sections return empty values.
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(columns[size_t(section)].title);
    if (role == Qt::TextAlignmentRole)
        return int((columns[size_t(section)].centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

} // namespace brontel::gui
