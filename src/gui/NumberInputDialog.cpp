#include "gui/NumberInputDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace brontel::gui {

NumberInputDialog::NumberInputDialog(const QString& prompt, double value, QWidget* parent)
    : QDialog(parent), m_dValue(value), m_edit(new QLineEdit(QString::number(value, 'g', 15)))
{
    setWindowTitle(tr("输入"));
    auto* ok = new QPushButton(tr("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout(this);
    row->addWidget(new QLabel(prompt));
    row->addWidget(m_edit);
    row->addWidget(ok);
    m_edit->selectAll();
}

void NumberInputDialog::accept()
{
    bool ok = false;
    const double value = m_edit->text().trimmed().toDouble(&ok);
    if (!ok) {
        QMessageBox::warning(this, windowTitle(), tr("请输入一个数字。"));
        m_edit->setFocus();
        return;
    }
    m_dValue = value;
    QDialog::accept();
}

} // namespace brontel::gui
