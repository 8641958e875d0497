#pragma once
// The core's messages as message boxes on the window thread. A worker
// thread's message waits only that worker; when the window closes, every
// message still waiting is answered at once (Cancel), so no worker can hold
// up the close that joins it.
#include "platform/IUserNotifier.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace brontel::gui {

class QtNotifier : public QObject, public IUserNotifier {
    Q_OBJECT
public:
    explicit QtNotifier(QObject* parent = nullptr);

    // The window the boxes belong to (may change, may be null).
    void SetParentWindow(QWidget* window) { m_window = window; }

    void Information(const std::string& title, const std::string& text) override;
    void Warning(const std::string& title, const std::string& text) override;
    void Error(const std::string& title, const std::string& text) override;
    bool AskOkCancel(const std::string& title, const std::string& text) override;
    // A box that stays open beside the window while work goes on.
    void Notice(const std::string& text) override;

    // Answers every waiting message with Cancel, and every later one at
    // once. Window thread, before the close joins the workers.
    void CancelPending();

private:
    enum class Kind { Information, Warning, Error, Question };
    struct Request {
        bool done = false;
        bool ok = false;
    };

    bool Show(Kind kind, const std::string& title, const std::string& text);
    bool ShowHere(Kind kind, const QString& title, const QString& text);

    QPointer<QWidget> m_window;
    QSet<QString> m_shownNotices;  // window thread only
    std::mutex m_mutex;
    std::condition_variable m_answered;
    std::vector<std::shared_ptr<Request>> m_waiting;
    bool m_cancelled = false;
};

} // namespace brontel::gui
