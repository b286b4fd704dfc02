#include "app/SingleInstance.h"

#include "platform/PeerCredentials.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <unistd.h>

namespace rv {

namespace {

const QByteArray reopenMessage = QByteArrayLiteral("reopen");

// Hears only clients of this user, and checks them as the connection arrives: one that waits its
// turn may have finished, and its descriptor be closed, by the time it is taken.
class SameUserServer final : public QLocalServer
{
protected:
    void incomingConnection(quintptr descriptor) override
    {
        const std::optional<platform::PeerCredentials> peer = platform::peerCredentials(int(descriptor));
        if (!peer || peer->uid != ::getuid()) {
            ::close(int(descriptor));
            return;
        }
        QLocalServer::incomingConnection(descriptor);
    }
};

} // namespace

SingleInstance::SingleInstance(QString folder, Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_socketPath(folder + QStringLiteral("/instance.sock"))
    , m_lockPath(folder + QStringLiteral("/instance.lock"))
    , m_scheduler(scheduler)
    , m_server(std::make_unique<SameUserServer>())
{
    // While every place is taken Qt holds about as many more; the rest wait in the kernel's
    // queue, holding none of our files.
    m_server->setMaxPendingConnections(maxConnections);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptWaiting);
}

SingleInstance::~SingleInstance()
{
    // The server deletes the sockets it made; none of them may call back into this object then.
    for (QLocalSocket *socket : std::as_const(m_serving))
        socket->disconnect(this);
    m_server->close();
}

bool SingleInstance::forwardToRunning(const QStringList &urls, int timeoutMs)
{
    // No socket file, no running program to hear us; a client socket would only load code that
    // then stays in memory for the program's lifetime.
    if (!QFileInfo::exists(m_socketPath))
        return false;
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

SingleInstance::ListenResult SingleInstance::listen()
{
    switch (m_lock.tryLock(m_lockPath)) {
    case platform::FileLock::Result::Held:
        // A socket file here belongs to a program that is gone: its lock went with it.
        QLocalServer::removeServer(m_socketPath);
        break;
    case platform::FileLock::Result::HeldElsewhere:
        return ListenResult::AnotherInstanceRuns;
    case platform::FileLock::Result::Unavailable:
        // Without the lock nothing here can be known to be stale, so nothing is removed.
        break;
    }
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    return m_server->listen(m_socketPath) ? ListenResult::Listening : ListenResult::NotListening;
}

void SingleInstance::stopListening()
{
    m_server->close();
    m_lock.release();
}

void SingleInstance::acceptWaiting()
{
    while (m_serving.size() < maxConnections) {
        QLocalSocket *socket = m_server->nextPendingConnection();
        if (!socket)
            return;
        m_serving.insert(socket);
        serve(socket);
    }
}

void SingleInstance::serve(QLocalSocket *socket)
{
    auto message = std::make_shared<QByteArray>();
    // The socket bounds the task: it goes with the socket when the sender finishes first.
    m_scheduler.after(readTimeoutSeconds, socket, [this, socket] { drop(socket); });
    const auto readSome = [this, socket, message] {
        message->append(socket->readAll());
        if (message->size() > maxMessageBytes)
            drop(socket);
    };
    const auto finish = [this, socket, message] {
        message->append(socket->readAll());
        handle(request(*message));
        release(socket);
    };
    connect(socket, &QLocalSocket::readyRead, this, readSome);
    connect(socket, &QLocalSocket::disconnected, this, finish);
    // A connection that waited its turn may have sent everything while nobody listened, and its
    // signals are gone: take what is there now instead of waiting for them.
    if (socket->state() == QLocalSocket::UnconnectedState) {
        finish();
        return;
    }
    while (m_serving.contains(socket) && socket->waitForReadyRead(0)) {
    }
}

void SingleInstance::drop(QLocalSocket *socket)
{
    if (!m_serving.contains(socket))
        return;
    // Whatever came so far is not a whole message.
    socket->disconnect(this);
    socket->abort();
    release(socket);
}

void SingleInstance::release(QLocalSocket *socket)
{
    if (!m_serving.remove(socket))
        return;
    socket->disconnect(this);
    socket->deleteLater();
    acceptWaiting();
}

SingleInstance::Request SingleInstance::request(const QByteArray &message)
{
    if (message.size() > maxMessageBytes)
        return {};
    if (message == reopenMessage)
        return {true, {}};
    Request request;
    for (const QByteArray &line : message.split('\n')) {
        const QUrl url(QString::fromUtf8(line.trimmed()), QUrl::StrictMode);
        if (url.isValid() && !url.isEmpty())
            request.links.append(url);
    }
    return request;
}

void SingleInstance::handle(const Request &request)
{
    if (request.reopen)
        Q_EMIT reopenRequested();
    for (const QUrl &url : request.links)
        Q_EMIT urlReceived(url);
}

} // namespace rv
