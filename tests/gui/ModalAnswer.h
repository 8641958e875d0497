#pragma once
// Answers the next modal window (a message box or a dialog) from the event
// loop, the way an operator would, while the code under test waits in it.
#include <QString>
#include <QWidget>

#include <functional>

namespace brontel::test {

// Calls `answer` with the next modal widget once it is shown (bounded: gives
// up after a few seconds). The text of a message box is kept in `seen`.
void AnswerNextModal(std::function<void(QWidget*)> answer, QString* seen = nullptr);

// Shorthands: press the box's button with this role.
void AcceptNextBox(QString* seen = nullptr);
void RejectNextBox(QString* seen = nullptr);

} // namespace brontel::test
