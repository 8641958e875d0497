#pragma once
#include <QDialog>

namespace brontel::gui {

// The program's icon and version.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace brontel::gui
