/*
 * Polls every 20 ms for a visible application-modal widget, using a timer parented to the
 * application so that it outlives the caller. A test queues an answer before making the call that
 * opens a modal. The poller then fires inside that modal's own event loop, records a message box's
 * text and hands the widget to the answer. The accept and reject helpers click Ok or Cancel, or
 * the box's first button if that one is missing, and accept or reject a plain dialog.
 */
#include "ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <memory>

namespace brontel::test {

namespace {
constexpr int kTryEveryMs = 20;
// 250 tries at 20 ms each gives up after 5000 ms with no call to the answer.
constexpr int kTries = 250;  // five seconds
} // namespace

void AnswerNextModal(std::function<void(QWidget*)> answer, QString* seen)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(kTryEveryMs);
    // The lambda's captures cannot be changed, so the count lives behind a shared pointer and
    // grows from tick to tick.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, seen, tries] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            // The timer is stopped before answering, so a nested event loop started by the answer
            // cannot fire it again on the same widget.
            timer->stop();
            timer->deleteLater();
            // The text is read before answering, because the answer closes the box.
            if (auto* box = qobject_cast<QMessageBox*>(modal); box && seen)
                *seen = box->text();
            answer(modal);
        } else if (++*tries >= kTries) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void AcceptNextBox(QString* seen)
{
    AnswerNextModal(
        [](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                QAbstractButton* ok = box->button(QMessageBox::Ok);
                (ok ? ok : box->buttons().front())->click();
            } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
                dialog->accept();
            }
        },
        seen);
}

void RejectNextBox(QString* seen)
{
    AnswerNextModal(
        [](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                QAbstractButton* cancel = box->button(QMessageBox::Cancel);
                (cancel ? cancel : box->buttons().front())->click();
            } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
                dialog->reject();
            }
        },
        seen);
}

} // namespace brontel::test
