#pragma once
// The job list as a table model: rows are read from the core's list as they
// are shown, never copied. Refill after every change of the list.
#include "model/CBrontelDoc.h"

#include <QAbstractTableModel>

namespace brontel::gui {

class JobListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    JobListModel(const CBrontelDoc& doc, int language, QObject* parent = nullptr);

    void Refill();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const CBrontelDoc& m_doc;
    const int m_language;
};

} // namespace brontel::gui
