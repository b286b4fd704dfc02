#pragma once
#include "siblinglink/PeldaJexAnnouncement.h"
#include "siblinglink/PeldaJexLink.h"
#include "infra/SystemLog.h"

#include <QString>
#include <functional>
#include <optional>
#include <thread>

namespace rv {

// Owns the notice socket: accepts connections on its own thread, lets only authorised peers
// through, reads one notice per connection (at most 8192 bytes, each read within 2 s), decodes,
// checks and cleans it, and hands it to the handler on that thread. The handler must pass the
// notice on to the main thread itself.
class PeldaJexListener
{
public:
    using Handler = std::function<void(const PeldaJexAnnouncement &)>;
    // Error and information lines; by default the system log under the ident "jex-link".
    using Log = std::function<void(LogLevel, const QString &)>;
    using Authorizer = std::function<std::optional<peldaJexLink::PeerRejection>(int connectionFd)>;

    // An empty path means the default location (peldaJexLink::socketPath()).
    PeldaJexListener(QString socketPath, Handler handler, Log log = systemLog(),
                     Authorizer authorize = peldaJexLink::authorize);
    ~PeldaJexListener();
    PeldaJexListener(const PeldaJexListener &) = delete;
    PeldaJexListener &operator=(const PeldaJexListener &) = delete;

    std::optional<peldaJexLink::LinkError> start();
    // Stops accepting, ends a connection being read, closes the socket and removes its file
    // before returning; no handler call follows. Safe when not started.
    void stop();
    bool isListening() const { return m_listenFd >= 0; }

    static Log systemLog();

private:
    void run();
    void serve(int connection);
    std::optional<QByteArray> readPayload(int connection);
    void deliver(const QByteArray &payload);
    bool stopRequested() const;

    QString m_socketPath;
    Handler m_handler;
    Log m_log;
    Authorizer m_authorize;
    QString m_boundPath;
    int m_listenFd = -1;
    int m_stopFd = -1;
    std::thread m_thread;
};

} // namespace rv
