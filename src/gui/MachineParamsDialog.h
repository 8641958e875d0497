#pragma once
// The machine parameters dialog (command 315): the record's fields and the
// settings kept beside it, the two automatic plot directories, the access
// code for the advanced fields and the screenshot. Every rule is the form's
// (centre/MachineParamsForm.h); the dialog copies texts in and out of it.
#include "centre/MachineParamsForm.h"
#include "centre/PlotCentre.h"

#include <QDialog>

#include <map>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brontel::gui {

class MachineParamsDialog : public QDialog {
    Q_OBJECT
public:
    MachineParamsDialog(PlotCentre& centre, CSettings& settings, QWidget* parent = nullptr);

    // A control by its id (edits, check boxes, buttons, link labels); null for none.
    QWidget* Control(int id) const;
    const MachineParamsForm& Form() const { return m_form; }

    // The directory button's work once the folder browser has answered.
    void ChooseDataDir(int which, const QString& chosen);
    // Where the last screenshot went (empty before one was taken).
    QString LastCapture() const { return m_lastCapture; }

    void accept() override;

private:
    QWidget* BuildFields(ParamGroup group);
    void FromForm();
    void ToForm();
    void UpdateEnabled();
    void RefreshDataDirs();
    void OnAdvanced();
    void OnDataDir(int which);
    void OnCapture();
    void Message(const std::string& text, const char* caption = nullptr);

    PlotCentre& m_centre;
    CSettings& m_settings;
    MachineParamsForm m_form;
    std::map<int, QLineEdit*> m_edits;
    std::map<int, QCheckBox*> m_checks;
    std::map<int, QLabel*> m_labels;  // the edit fields' labels, enabled with them
    std::map<int, QWidget*> m_others;
    QString m_lastCapture;
};

} // namespace brontel::gui
