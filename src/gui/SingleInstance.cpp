#include "gui/SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalSocket>

#include <unistd.h>

namespace brontel::gui {

namespace {
constexpr int kAnswerMs = 2000;
constexpr char kRaise[] = "raise\n";
constexpr char kRaised[] = "raised\n";
} // namespace

SingleInstance::SingleInstance(const QString& appDir, QObject* parent)
    : QObject(parent), m_name(ServerName(appDir))
{
}

QString SingleInstance::ServerName(const QString& appDir)
{
    const QByteArray hash = QCryptographicHash::hash(appDir.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("QMV_SPCD-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::AskOtherToRaise()
{
    QLocalSocket other;
    other.connectToServer(m_name);
    if (!other.waitForConnected(kAnswerMs))
        return false;
    other.write(kRaise);
    other.flush();
    return other.waitForReadyRead(kAnswerMs) && other.readLine() == kRaised;
}

bool SingleInstance::Listen(std::function<void()> raise)
{
    // The caller holds the directory's lock, so a socket left under this
    // name is a crashed copy's.
    QLocalServer::removeServer(m_name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_raise = std::move(raise);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
                if (!peer->canReadLine())
                    return;
                if (peer->readLine(64) == kRaise && m_raise) {
                    m_raise();
                    peer->write(kRaised);
                    peer->flush();
                }
                peer->disconnectFromServer();
            });
        }
    });
    return m_server.listen(m_name);
}

} // namespace brontel::gui
