#pragma once
// One copy of the program per user and program directory. The copy that
// holds the program directory's lock listens on a local socket named after
// the directory; a later copy asks it to raise its window and ends.
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

namespace brontel::gui {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `appDir` is the program directory.
    explicit SingleInstance(const QString& appDir, QObject* parent = nullptr);

    // Asks the copy that runs to restore and raise its window; false when no
    // window answered (none runs, or the directory is held by brontel-cli).
    bool AskOtherToRaise();
    // From now on calls `raise` whenever a later copy asks. False when the
    // socket could not be set up (the program runs all the same).
    bool Listen(std::function<void()> raise);

    static QString ServerName(const QString& appDir);

private:
    QString m_name;
    QLocalServer m_server;
    std::function<void()> m_raise;
};

} // namespace brontel::gui
