#pragma once
// Where the drawing view goes: until it comes, the pane names the job it
// would show.
#include "model/CBrontelDoc.h"

#include <QLabel>

namespace brontel::gui {

class DrawingPlaceholder : public QLabel {
    Q_OBJECT
public:
    DrawingPlaceholder(const CBrontelDoc& doc, int language, QWidget* parent = nullptr);

    void ShowJob(int index);
    int ShownJob() const { return m_index; }

private:
    const CBrontelDoc& m_doc;
    const int m_language;
    int m_index = 0;
};

} // namespace brontel::gui
