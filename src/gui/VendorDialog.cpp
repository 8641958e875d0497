#include "gui/VendorDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace brontel::gui {

VendorDialog::VendorDialog(CSettings& settings, QWidget* parent)
    : QDialog(parent),
      m_showMilDir(new QCheckBox(tr("在参数设置界面显示数据目录2"))),
      m_curveMove(new QCheckBox(tr("允许移动选中的曲线")))
{
    setWindowTitle(tr("厂商设置"));
    m_showMilDir->setChecked(settings.m_bShowMilDirSettings != 0);
    m_curveMove->setChecked(settings.m_bEnableCurveMove != 0);
    connect(m_showMilDir, &QCheckBox::toggled, this, [&settings](bool on) { settings.m_bShowMilDirSettings = on; });
    connect(m_curveMove, &QCheckBox::toggled, this, [&settings](bool on) { settings.m_bEnableCurveMove = on; });

    auto* group = new QGroupBox(tr("定制功能"));
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(m_showMilDir);
    inner->addWidget(m_curveMove);
    auto* close = new QPushButton(tr("关闭"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(close, 0, Qt::AlignRight);
}

} // namespace brontel::gui
