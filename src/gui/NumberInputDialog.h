#pragma once
// The number input: a prompt, an edit box and OK. Anything that is not a
// number is refused with "请输入一个数字。" and the dialog stays open.
#include <QDialog>

class QLabel;
class QLineEdit;

namespace brontel::gui {

class NumberInputDialog : public QDialog {
    Q_OBJECT
public:
    NumberInputDialog(const QString& prompt, double value, QWidget* parent = nullptr);

    double m_dValue = 0;

    QLineEdit* Edit() const { return m_edit; }

    void accept() override;

private:
    QLineEdit* m_edit;
};

} // namespace brontel::gui
