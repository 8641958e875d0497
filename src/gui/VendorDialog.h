#pragma once
// The vendor settings: two switches that take effect as they are clicked.
#include "settings/CSettings.h"

#include <QDialog>

class QCheckBox;

namespace brontel::gui {

class VendorDialog : public QDialog {
    Q_OBJECT
public:
    VendorDialog(CSettings& settings, QWidget* parent = nullptr);

    QCheckBox* ShowMilDir() const { return m_showMilDir; }
    QCheckBox* CurveMove() const { return m_curveMove; }

private:
    QCheckBox* m_showMilDir;
    QCheckBox* m_curveMove;
};

} // namespace brontel::gui
