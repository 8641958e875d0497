#pragma once
// One copy of the program per user and program directory. The first copy
// listens on a local socket named after the program directory; a later copy
// asks it to raise its window and ends.
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

namespace brontel::gui {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        First,           // this is the only copy: it now listens
        OtherRaised,     // another copy raised its window: end quietly
        OtherNoWindow,   // another copy runs but no window answered
    };

    // `appDir` is the program directory.
    explicit SingleInstance(const QString& appDir, QObject* parent = nullptr);

    // Looks for another copy; when there is none, starts listening and
    // calls `raise` whenever a later copy asks.
    Outcome Claim(std::function<void()> raise);

    static QString ServerName(const QString& appDir);

private:
    QString m_name;
    QLocalServer m_server;
    std::function<void()> m_raise;
};

} // namespace brontel::gui
