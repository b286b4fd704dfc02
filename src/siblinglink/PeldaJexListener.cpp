/*
 * Receives notices on one background thread, which an eventfd wakes when it has to end. start
 * clears a dead socket file, binds, and launches the thread once both descriptors are stored; run
 * then takes connections one at a time through serve, readPayload and deliver. The descriptors
 * change only while no thread is running, so the thread reads them without a lock. start and stop
 * are not locked against each other, so callers must not overlap them, and the handler must not
 * call stop, which joins the thread the handler runs on.
 */
#include "siblinglink/PeldaJexListener.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStringDecoder>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rv {

using peldaJexLink::LinkError;

namespace {

constexpr int readChunk = 4096;
constexpr int readTimeoutMs = 2000;
constexpr int backlog = 8;

const char *yesNo(bool value)
{
    return value ? "true" : "false";
}

// Removes a socket file nobody answers on. A live listener at the path is reported instead.
std::optional<LinkError> clearStaleSocket(const QString &path)
{
    // exists follows links and answers false for a dangling one, so links are tested separately:
    // any leftover name at the path would make bind fail.
    if (!QFile::exists(path) && !QFileInfo(path).isSymLink())
        return std::nullopt;
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return LinkError{LinkError::Kind::socketFailed, errno};
    const auto addressed = peldaJexLink::address(path);
    std::optional<LinkError> error = addressed.error;
    if (!error) {
        // A live listener sees this probe as a connection that closes without sending a byte.
        if (::connect(probe, reinterpret_cast<const sockaddr *>(&*addressed.value), sizeof(sockaddr_un)) == 0)
            error = LinkError{LinkError::Kind::alreadyListening};
        else
            QFile::remove(path);
    }
    ::close(probe);
    return error;
}

QString firstBytesForTrace(const QByteArray &payload)
{
    // These bytes failed to decode as a notice and may be anything, so invalid UTF-8 is shown as a
    // question mark.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(payload.left(200));
    return decoder.hasError() ? QStringLiteral("?") : text;
}

} // namespace

PeldaJexListener::PeldaJexListener(QString socketPath, Handler handler, Log log, Authorizer authorize)
    : m_socketPath(std::move(socketPath))
    , m_handler(std::move(handler))
    , m_log(std::move(log))
    , m_authorize(std::move(authorize))
{
}

PeldaJexListener::~PeldaJexListener()
{
    // Destroying a std::thread that is still joinable ends the program, so the join has to happen
    // before the members go. The handler and log must stay usable until then.
    stop();
}

PeldaJexListener::Log PeldaJexListener::systemLog()
{
    return [](LogLevel level, const QString &line) { rv::systemLog("jex-link", level, line); };
}

std::optional<LinkError> PeldaJexListener::start()
{
    // Going on would overwrite descriptors in use and assign to a joinable thread, which ends the
    // program.
    if (isListening())
        return LinkError{LinkError::Kind::alreadyListening};
    QString path = m_socketPath;
    if (path.isEmpty()) {
        const auto located = peldaJexLink::socketPath();
        if (located.error)
            return located.error;
        path = *located.value;
    }
    if (const auto stale = clearStaleSocket(path))
        return stale;

    // Non-blocking, so that accept4 in run fails once the queue is empty instead of sleeping where
    // the stop signal could not wake it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return LinkError{LinkError::Kind::socketFailed, errno};
    const auto addressed = peldaJexLink::address(path);
    if (addressed.error) {
        ::close(fd);
        return addressed.error;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&*addressed.value), sizeof(sockaddr_un)) != 0) {
        const int error = errno;
        ::close(fd);
        return LinkError{LinkError::Kind::bindFailed, error};
    }
    ::chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR);
    // The file is narrowed to 0600 between bind and listen, so no connection can be queued while
    // it still has the mode the umask gave it.
    if (::listen(fd, backlog) != 0) {
        const int error = errno;
        ::close(fd);
        // Once bind has succeeded the file exists, so each later failure removes it as well as
        // closing the descriptor.
        QFile::remove(path);
        return LinkError{LinkError::Kind::listenFailed, error};
    }
    // Nobody reads this counter, so a single write keeps it readable for run, stopRequested and
    // readPayload alike.
    const int stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd < 0) {
        const int error = errno;
        ::close(fd);
        QFile::remove(path);
        return LinkError{LinkError::Kind::socketFailed, error};
    }

    // Stored before the thread starts, because run copies both descriptors into its poll set
    // straight away.
    m_listenFd = fd;
    m_stopFd = stopFd;
    m_boundPath = path;
    m_thread = std::thread([this] { run(); });

    const bool requiresIdentity = !peldaJexLink::requiredExecutable().isEmpty();
    m_log(LogLevel::info,
          QStringLiteral("jex-link escutando (exige identidade de código: %1)").arg(QLatin1String(yesNo(requiresIdentity))));
    peldaJexLink::trace(QStringLiteral("escutando em ") + path + QStringLiteral(" · exige identidade: ")
                        + QLatin1String(yesNo(requiresIdentity)));
    return std::nullopt;
}

void PeldaJexListener::stop()
{
    if (!isListening())
        return;
    // Signal, join, then close: closing first could let the descriptor numbers be reused while the
    // thread still polls them. The join waits for a handler call in progress to return.
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_stopFd, &one, sizeof one);
    m_thread.join();
    ::close(m_listenFd);
    ::close(m_stopFd);
    m_listenFd = -1;
    m_stopFd = -1;
    // Uses the path that was bound, since m_socketPath is empty when the default location was
    // chosen.
    QFile::remove(m_boundPath);
    m_boundPath.clear();
}

bool PeldaJexListener::stopRequested() const
{
    pollfd stop{m_stopFd, POLLIN, 0};
    // A timeout of zero makes this a check that does not wait.
    return ::poll(&stop, 1, 0) > 0;
}

void PeldaJexListener::run()
{
    pollfd watched[2] = {{m_listenFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
    while (true) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watched[1].revents != 0)
            return;
        // Serve every pending connection, then go back to waiting.
        while (!stopRequested()) {
            // The accepted descriptor is blocking, as Linux does not pass on the listening
            // socket's non-blocking mode. Any failure, such as an empty queue, leads back to the
            // outer poll.
            const int connection = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                break;
            serve(connection);
            ::close(connection);
        }
    }
}

void PeldaJexListener::serve(int connection)
{
    peldaJexLink::trace(QStringLiteral("conexão aceita (fd %1)").arg(connection));
    // Decided before any read, so nothing a refused peer sent is taken from the socket. run closes
    // the connection whichever way this method returns.
    if (const auto rejection = m_authorize(connection)) {
        m_log(LogLevel::error, QStringLiteral("jex-link recusou uma conexão: ") + rejection->reason());
        peldaJexLink::trace(QStringLiteral("RECUSADO: ") + rejection->reason());
        return;
    }
    peldaJexLink::trace(QStringLiteral("autorizado"));
    const auto payload = readPayload(connection);
    if (!payload)
        return;
    if (payload->isEmpty()) {
        peldaJexLink::trace(QStringLiteral("sem payload"));
        return;
    }
    peldaJexLink::trace(QStringLiteral("payload de %1 bytes").arg(payload->size()));
    deliver(*payload);
}

// Nothing when the read failed or went over the limit; empty bytes when the peer sent none.
std::optional<QByteArray> PeldaJexListener::readPayload(int connection)
{
    QByteArray collected;
    char buffer[readChunk];
    while (true) {
        pollfd watched[2] = {{connection, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        const int ready = ::poll(watched, 2, readTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        // Tested before the data, so a stop wins even when bytes are waiting. After a failed poll,
        // revents is still the 0 it was initialised with.
        if (watched[1].revents != 0)
            return std::nullopt;
        // Stays -1 unless recv runs. A timeout sets EAGAIN for the log line, and ready > 0 below
        // tells it apart from an EAGAIN of recv itself, which is retried.
        ssize_t n = -1;
        if (ready > 0)
            n = ::recv(connection, buffer, sizeof buffer, MSG_DONTWAIT);
        else if (ready == 0)
            errno = EAGAIN;
        if (n < 0) {
            if (ready > 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            m_log(LogLevel::error, QStringLiteral("jex-link: leitura falhou (errno %1)").arg(errno));
            return std::nullopt;
        }
        // The peer closed its writing side, the only sign that a notice is complete.
        if (n == 0)
            return collected;
        collected.append(buffer, n);
        // Tested after each chunk, so the buffer never holds more than 8192 + 4096 = 12288 bytes;
        // exactly 8192 is still accepted.
        if (collected.size() > PeldaJexAnnouncement::maxBytes) {
            m_log(LogLevel::error, QStringLiteral("jex-link: payload acima do teto, descartado"));
            return std::nullopt;
        }
    }
}

void PeldaJexListener::deliver(const QByteArray &payload)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &parseError);
    // A failed parse leaves a null document, for which isObject is false, so both kinds of failure
    // end in the same branch.
    const auto notice = document.isObject() ? announcementFromJson(document.object()) : std::nullopt;
    if (!notice) {
        m_log(LogLevel::error, QStringLiteral("jex-link: payload não decodificou"));
        peldaJexLink::trace(QStringLiteral("DECODE falhou: ") + firstBytesForTrace(payload));
        return;
    }
    if (notice->version != PeldaJexAnnouncement::protocolVersion) {
        m_log(LogLevel::error, QStringLiteral("jex-link: versão %1 incompatível").arg(notice->version));
        return;
    }
    // send cleans too, but the bytes may come from another sender, so the handler gets only what
    // was cleaned here.
    const auto cleaned = notice->sanitized();
    if (!cleaned) {
        m_log(LogLevel::error, QStringLiteral("jex-link: anúncio vazio depois da limpeza"));
        return;
    }
    // No further connection is accepted until the handler returns.
    m_handler(*cleaned);
}

} // namespace rv
