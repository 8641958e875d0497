#pragma once
// The HP-GL file unit: 0.0250 mm or 0.0254 mm per unit, and whether to ask
// again before the next file. OK stores both in the settings record.
#include "settings/CSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace brontel::gui {

class PltUnitDialog : public QDialog {
    Q_OBJECT
public:
    PltUnitDialog(CSettings& settings, QWidget* parent = nullptr);

    void accept() override;

    QComboBox* Units() const { return m_units; }
    QCheckBox* NoHint() const { return m_noHint; }

private:
    CSettings& m_settings;
    QComboBox* m_units;
    QCheckBox* m_noHint;
};

} // namespace brontel::gui
