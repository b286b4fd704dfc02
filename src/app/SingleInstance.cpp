#include "app/SingleInstance.h"

#include "infra/AppPaths.h"
#include "platform/PeerCredentials.h"

#include <QFile>
#include <QLocalSocket>
#include <unistd.h>

namespace rv {

namespace {

const QByteArray reopenMessage = QByteArrayLiteral("reopen");

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

QString SingleInstance::defaultSocketPath()
{
    return paths::privateRuntimeFolder() + QStringLiteral("/instance.sock");
}

bool SingleInstance::forwardToRunning(const QStringList &urls, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray message = urls.isEmpty() ? reopenMessage : urls.join(QLatin1Char('\n')).toUtf8();
    socket.write(message.left(maxMessageBytes));
    socket.flush();
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool SingleInstance::listen()
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(m_socketPath))
        return true;
    // A socket file left by a program that is gone: nobody answered forwardToRunning().
    QLocalServer::removeServer(m_socketPath);
    return m_server.listen(m_socketPath);
}

void SingleInstance::stopListening()
{
    m_server.close();
}

void SingleInstance::accept()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        const std::optional<platform::PeerCredentials> peer = platform::peerCredentials(int(socket->socketDescriptor()));
        if (!peer || peer->uid != ::getuid()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [socket, buffer] {
            buffer->append(socket->readAll());
            if (buffer->size() > maxMessageBytes)
                socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            if (buffer->size() <= maxMessageBytes)
                handle(*buffer);
            socket->deleteLater();
        });
    }
}

void SingleInstance::handle(const QByteArray &message)
{
    if (message == reopenMessage) {
        Q_EMIT reopenRequested();
        return;
    }
    for (const QByteArray &line : message.split('\n')) {
        const QUrl url(QString::fromUtf8(line.trimmed()), QUrl::StrictMode);
        if (url.isValid() && !url.isEmpty())
            Q_EMIT urlReceived(url);
    }
}

} // namespace rv
