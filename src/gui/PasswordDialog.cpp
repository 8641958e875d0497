#include "gui/PasswordDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brontel::gui {

PasswordDialog::PasswordDialog(QWidget* parent) : QDialog(parent), m_edit(new QLineEdit)
{
    setWindowTitle(tr("输入"));
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setMaxLength(64);
    auto* ok = new QPushButton(tr("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout(this);
    row->addWidget(new QLabel(tr("请输入密码:")));
    row->addWidget(m_edit);
    row->addWidget(ok);
}

QString PasswordDialog::Password() const
{
    return m_edit->text();
}

} // namespace brontel::gui
