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

SingleInstance::Outcome SingleInstance::Claim(std::function<void()> raise)
{
    QLocalSocket other;
    other.connectToServer(m_name);
    if (other.waitForConnected(kAnswerMs)) {
        other.write(kRaise);
        other.flush();
        if (other.waitForReadyRead(kAnswerMs) && other.readLine() == kRaised)
            return Outcome::OtherRaised;
        return Outcome::OtherNoWindow;
    }
    // Nobody answers: what is left of the socket is a crashed copy's.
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
    m_server.listen(m_name);
    return Outcome::First;
}

} // namespace brontel::gui
