/*
 * A white, centred label that stands in for the drawing pane and shows, for the job at a given
 * list index, its number and file name on one line and its size in millimetres below.
 */
#include "gui/DrawingPlaceholder.h"

#include "centre/JobListTexts.h"

namespace brontel::gui {

DrawingPlaceholder::DrawingPlaceholder(const CBrontelDoc& doc, int language, QWidget* parent)
    : QLabel(parent), m_doc(doc), m_language(language)
{
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QLabel { background: white; color: rgb(90,90,90); }"));
    // It starts on job 0. With an empty list, PageAt gives null and the label stays blank.
    ShowJob(0);
}

void DrawingPlaceholder::ShowJob(int index)
{
    // The index is stored even when no page exists, so ShownJob reports what was asked for.
    m_index = index;
    const COnePage* page = m_doc.PageAt(index);
    if (!page) {
        setText(QString());
        return;
    }
    // The size cell is trimmed so that only its text, without surrounding whitespace, comes before
    // "mm".
    setText(QStringLiteral("%1  %2\n%3 mm")
                .arg(QString::fromStdString(JobListCell(*page, index, kColNumber, m_language)),
                     QString::fromStdString(page->m_strFile),
                     QString::fromStdString(JobListCell(*page, index, kColSize, m_language)).trimmed()));
}

} // namespace brontel::gui
