#include "gui/QtNotifier.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace brontel::gui {

QtNotifier::QtNotifier(QObject* parent) : QObject(parent) {}

void QtNotifier::Information(const std::string& title, const std::string& text)
{
    Show(Kind::Information, title, text);
}

void QtNotifier::Warning(const std::string& title, const std::string& text)
{
    Show(Kind::Warning, title, text);
}

void QtNotifier::Error(const std::string& title, const std::string& text)
{
    Show(Kind::Error, title, text);
}

bool QtNotifier::AskOkCancel(const std::string& title, const std::string& text)
{
    return Show(Kind::Question, title, text);
}

bool QtNotifier::ShowHere(Kind kind, const QString& title, const QString& text)
{
    QWidget* parent = m_window.data();
    switch (kind) {
    case Kind::Information: QMessageBox::information(parent, title, text); return true;
    case Kind::Warning: QMessageBox::warning(parent, title, text); return true;
    case Kind::Error: QMessageBox::critical(parent, title, text); return true;
    case Kind::Question:
        return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    }
    return false;
}

bool QtNotifier::Show(Kind kind, const std::string& title, const std::string& text)
{
    const QString qtitle = QString::fromStdString(title);
    const QString qtext = QString::fromStdString(text);
    if (QThread::currentThread() == thread())
        return ShowHere(kind, qtitle, qtext);

    auto request = std::make_shared<Request>();
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled)
            return false;
        m_waiting.push_back(request);
    }
    QMetaObject::invokeMethod(
        this,
        [this, request, kind, qtitle, qtext] {
            {
                std::lock_guard lock(m_mutex);
                if (request->done)
                    return;  // answered by the close meanwhile
            }
            const bool ok = ShowHere(kind, qtitle, qtext);
            std::lock_guard lock(m_mutex);
            if (!request->done) {
                request->done = true;
                request->ok = ok;
            }
            m_answered.notify_all();
        },
        Qt::QueuedConnection);

    std::unique_lock lock(m_mutex);
    m_answered.wait(lock, [&] { return request->done; });
    std::erase(m_waiting, request);
    return request->ok;
}

void QtNotifier::Notice(const std::string& text)
{
    const QString qtext = QString::fromStdString(text);
    QMetaObject::invokeMethod(
        this,
        [this, qtext] {
            // The same notice twice is one box.
            if (m_shownNotices.contains(qtext))
                return;
            m_shownNotices.insert(qtext);
            auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Brontel"), qtext, QMessageBox::Ok,
                                        m_window.data());
            box->setModal(false);
            box->setAttribute(Qt::WA_DeleteOnClose);
            connect(box, &QObject::destroyed, this, [this, qtext] { m_shownNotices.remove(qtext); });
            box->show();
        },
        Qt::QueuedConnection);
}

void QtNotifier::CancelPending()
{
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
    for (const auto& request : m_waiting)
        request->done = true;  // ok stays false: Cancel
    m_answered.notify_all();
}

} // namespace brontel::gui
