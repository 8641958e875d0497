#pragma once
// Keeps the computer awake while the program runs: a sleep inhibitor lock
// from systemd-logind, held until the object goes away. Where logind is not
// there (no system bus, a container), the program runs without it.
#include <QDBusUnixFileDescriptor>
#include <QString>

namespace brontel::gui {

class SleepInhibitor {
public:
    SleepInhibitor() = default;

    // True when the lock is held; else `why` says what failed.
    bool Acquire(QString* why = nullptr);
    bool Held() const { return m_lock.isValid(); }

private:
    QDBusUnixFileDescriptor m_lock;  // closing the descriptor releases the lock
};

} // namespace brontel::gui
