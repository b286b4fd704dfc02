#pragma once
#include <QLocalServer>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace rv {

// One running program per user. The first launch listens on a socket in the private runtime
// folder; a later launch hands its links (or a plain "reopen") to it and exits. Only clients of
// the same user are heard.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxMessageBytes = 16384;

    explicit SingleInstance(QString socketPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket of the running program: <private runtime folder>/instance.sock.
    static QString defaultSocketPath();

    // Sends `urls` (or a reopen request when empty) to a running instance. True when one
    // took them: this launch should then exit.
    bool forwardToRunning(const QStringList &urls, int timeoutMs = 2000);
    // Starts listening; false when the socket cannot be made.
    bool listen();
    // Stops listening and removes the socket, so that a new launch runs on its own.
    void stopListening();

Q_SIGNALS:
    void urlReceived(const QUrl &url);
    void reopenRequested();

private:
    void accept();
    void handle(const QByteArray &message);

    QString m_socketPath;
    QLocalServer m_server;
};

} // namespace rv
