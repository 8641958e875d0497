#include "gui/AboutDialog.h"

#include "centre/FrameTexts.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace brontel::gui {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("关于Brontel"));
    auto* icon = new QLabel;
    icon->setPixmap(QIcon(QStringLiteral(":/icons/brontel.svg")).pixmap(40, 40));
    auto* version = new QLabel(QString::fromUtf8(kVersionText));
    version->setObjectName(QStringLiteral("version"));
    auto* ok = new QPushButton(tr("确定"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout(this);
    row->addWidget(icon);
    row->addWidget(version, 1);
    row->addWidget(ok, 0, Qt::AlignTop);
}

} // namespace brontel::gui
