#pragma once
// The access code input: at most 64 characters, masked as they are typed.
// The text is returned as typed; the caller upper-cases and compares it.
#include <QDialog>

class QLineEdit;

namespace brontel::gui {

class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordDialog(QWidget* parent = nullptr);

    QString Password() const;
    QLineEdit* Edit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};

} // namespace brontel::gui
