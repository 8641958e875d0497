#include "gui/PltUnitDialog.h"

#include "centre/FrameTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace brontel::gui {

PltUnitDialog::PltUnitDialog(CSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_units(new QComboBox), m_noHint(new QCheckBox(tr("下次打开plt时不弹出此对话框")))
{
    setWindowTitle(tr("plt文件单位"));
    for (const std::string& entry : PltUnitEntries(settings.m_nLanguage))
        m_units->addItem(QString::fromStdString(entry));
    m_units->setCurrentIndex(settings.m_nPltFileUnit == 1 ? 1 : 0);
    m_noHint->setChecked(settings.m_bUnitNoHintNextTime != 0);

    auto* hint = new QLabel(tr("提示:\n    对于大多数CAD软件输出的plt, 1个数据单位代表0.0250mm, 这里应该选择“0.0250mm(常规)” "
                               "但某些软件(如格博)输出的plt, 1个数据单位代表1mil(即0.0254mm), 这里应该选择“0.0254mm” "
                               "如果选择了不合适的绘图单位, 会导致输出的图形尺寸有偏差."));
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("绘图单位")), 0, 0);
    grid->addWidget(m_units, 0, 1);
    grid->addWidget(m_noHint, 1, 0, 1, 2);
    grid->addWidget(hint, 2, 0, 1, 2);
    grid->addWidget(buttons, 3, 0, 1, 2);
    setMinimumWidth(420);
}

void PltUnitDialog::accept()
{
    m_settings.m_nPltFileUnit = m_units->currentIndex() == 1 ? 1 : 0;
    m_settings.m_bUnitNoHintNextTime = m_noHint->isChecked() ? 1 : 0;
    QDialog::accept();
}

} // namespace brontel::gui
