#pragma once
#include "infra/Scheduler.h"
#include "platform/FileLock.h"

#include <QLocalServer>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <memory>

class QLocalSocket;

namespace rv {

// One running program per user. The running program holds a lock file in the private runtime
// folder and listens on a socket beside it; a later launch hands its links (or a plain "reopen")
// to it and exits. Only clients of the same user are heard, each for a short time, and only a
// few at once: a flood of idle connections cannot use up the program's files.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxMessageBytes = 16384;
    // A sender writes its whole message at once; one that stays longer is dropped.
    static constexpr double readTimeoutSeconds = 2.0;
    // Connections served at once; later ones wait their turn.
    static constexpr int maxConnections = 8;

    enum class ListenResult { Listening, NotListening, AnotherInstanceRuns };

    // What one connection's whole message asks of the running program: to be reopened (the
    // message is exactly "reopen"), or to open the links of its lines, each read strictly. A
    // message over maxMessageBytes asks nothing.
    struct Request
    {
        bool reopen = false;
        QList<QUrl> links;
    };
    static Request request(const QByteArray &message);

    // `folder` holds instance.sock and instance.lock.
    explicit SingleInstance(QString folder, Scheduler &scheduler = Scheduler::system(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // Sends `urls` (or a reopen request when empty) to a running instance. True when one
    // took them: this launch should then exit.
    bool forwardToRunning(const QStringList &urls, int timeoutMs = 2000);
    // Takes the lock and starts listening. AnotherInstanceRuns when the lock is held elsewhere:
    // this launch must not run, and the other's socket is left alone. NotListening when this
    // launch holds the lock (or no lock can be made) but the socket cannot be made.
    ListenResult listen();
    // Stops listening, removes the socket and lets the lock go, so that a new launch runs on its own.
    void stopListening();

Q_SIGNALS:
    void urlReceived(const QUrl &url);
    void reopenRequested();

private:
    void acceptWaiting();
    void serve(QLocalSocket *socket);
    void drop(QLocalSocket *socket);
    void release(QLocalSocket *socket);
    void handle(const Request &request);

    QString m_socketPath;
    QString m_lockPath;
    Scheduler &m_scheduler;
    std::unique_ptr<QLocalServer> m_server;
    platform::FileLock m_lock;
    QSet<QLocalSocket *> m_serving;
};

} // namespace rv
