#include "gui/SleepInhibitor.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

namespace brontel::gui {

bool SleepInhibitor::Acquire(QString* why)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        if (why)
            *why = QStringLiteral("no system bus");
        return false;
    }
    QDBusInterface logind(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                          QStringLiteral("org.freedesktop.login1.Manager"), bus);
    if (!logind.isValid()) {
        if (why)
            *why = logind.lastError().message();
        return false;
    }
    const QDBusReply<QDBusUnixFileDescriptor> reply =
        logind.call(QStringLiteral("Inhibit"), QStringLiteral("sleep"), QStringLiteral("Brontel"),
                    QStringLiteral("The plotter is driven from this computer"), QStringLiteral("block"));
    if (!reply.isValid()) {
        if (why)
            *why = reply.error().message();
        return false;
    }
    m_lock = reply.value();
    return m_lock.isValid();
}

} // namespace brontel::gui
