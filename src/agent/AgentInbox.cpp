#include "agent/AgentInbox.h"

#include "automation/AutomationStore.h"
#include "siblinglink/PeldaJexApp.h"
#include "infra/UserDefaults.h"
#include "platform/SiblingAppWatch.h"
#include "platform/SleepWatch.h"

#include <QDesktopServices>
#include <cstdio>

namespace rv {

AgentInbox::AgentInbox(QObject *parent)
    : AgentInbox(UserDefaults::standard(), Scheduler::system(), nullptr, nullptr, QString(),
                 [](const QUrl &url) { QDesktopServices::openUrl(url); }, parent)
{
}

AgentInbox::AgentInbox(UserDefaults &defaults, Scheduler &scheduler, platform::SiblingAppWatch &jexWatch,
                       platform::SleepWatch &sleep, QString socketPath, UrlOpener openUrl, QObject *parent)
    : AgentInbox(defaults, scheduler, &jexWatch, &sleep, std::move(socketPath), std::move(openUrl), parent)
{
}

AgentInbox::AgentInbox(UserDefaults &defaults, Scheduler &scheduler, platform::SiblingAppWatch *jexWatch,
                       platform::SleepWatch *sleep, QString socketPath, UrlOpener openUrl, QObject *parent)
    : QObject(parent)
    , m_defaults(&defaults)
    , m_scheduler(&scheduler)
    , m_jexWatch(jexWatch)
    , m_sleep(sleep)
    , m_socketPath(std::move(socketPath))
    , m_openUrl(std::move(openUrl))
    , m_enabled(storedEnabled())
    , m_headless(qEnvironmentVariableIsSet("TESMAR_PELDA_SNAPSHOT"))
{
}

AgentInbox::~AgentInbox()
{
    // The listener's thread must be gone before anything it hands notices to.
    m_listener.reset();
    cancelDismissal();
    if (m_retryWork)
        m_scheduler->cancel(*m_retryWork);
}

bool AgentInbox::storedEnabled() const
{
    return AutomationStore::storedSwitch(*m_defaults, AutomationStore::jexAnnouncementsKey, true);
}

void AgentInbox::start()
{
    if (m_headless || !m_observations.isEmpty())
        return;
    // The running program's watches open the session and system bus connections, which the
    // island's first frame need not wait for: they are made when the inbox starts.
    if (!m_jexWatch)
        m_jexWatch = &platform::SiblingAppWatch::onSessionBus(peldaJexApp::rawValue(PeldaJexApp::jex));
    if (!m_sleep)
        m_sleep = &platform::SleepWatch::system();
    m_observations = {
        connect(m_defaults, &UserDefaults::changed, this, &AgentInbox::syncEnabled, Qt::QueuedConnection),
        connect(m_jexWatch, &platform::SiblingAppWatch::launched, this,
                [this] { retryListening(QStringLiteral("o Jex abriu")); }, Qt::QueuedConnection),
        connect(m_sleep, &platform::SleepWatch::woke, this,
                [this] { retryListening(QStringLiteral("o computador acordou")); }, Qt::QueuedConnection),
    };
    if (m_enabled)
        startListening();
}

void AgentInbox::stop()
{
    for (const auto &connection : std::as_const(m_observations))
        disconnect(connection);
    m_observations.clear();
    stopListening();
}

void AgentInbox::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    Q_EMIT hoveringChanged(hovering);
    if (hovering)
        cancelDismissal();
    else
        scheduleAutoDismiss();
}

void AgentInbox::accept(const PeldaJexAnnouncement &notice)
{
    if (!m_enabled || (m_current && m_current->id == notice.id))
        return;
    for (const PeldaJexAnnouncement &queued : std::as_const(m_queue)) {
        if (queued.id == notice.id)
            return;
    }
    if (m_current)
        m_queue.append(*m_current);
    if (m_queue.size() > maxQueued)
        m_queue.remove(0, m_queue.size() - maxQueued);
    setCurrent(notice);
    setWaiting(m_queue.size());
    if (notice.urgency == PeldaJexAnnouncement::Urgency::important) {
        ++m_arrivalToken;
        Q_EMIT arrivalTokenChanged(m_arrivalToken);
    }
    scheduleAutoDismiss();
    log(QStringLiteral("recebido: ") + notice.title);
}

void AgentInbox::scheduleAutoDismiss()
{
    cancelDismissal();
    if (!m_current || m_hovering)
        return;
    m_dismissWork = m_scheduler->after(dismissSeconds, this, [this] {
        m_dismissWork.reset();
        if (!m_hovering)
            dismissCurrent();
    });
}

void AgentInbox::cancelDismissal()
{
    if (m_dismissWork)
        m_scheduler->cancel(*m_dismissWork);
    m_dismissWork.reset();
}

void AgentInbox::dismissCurrent()
{
    cancelDismissal();
    setCurrent(m_queue.isEmpty() ? std::nullopt : std::optional(m_queue.takeLast()));
    setWaiting(m_queue.size());
    scheduleAutoDismiss();
}

void AgentInbox::actOnCurrent()
{
    if (m_current && m_current->action)
        m_openUrl(m_current->action->url);
    dismissCurrent();
}

void AgentInbox::syncEnabled()
{
    const bool stored = storedEnabled();
    if (stored == m_enabled)
        return;
    const bool wasActive = active();
    m_enabled = stored;
    Q_EMIT enabledChanged(m_enabled);
    if (wasActive != active())
        Q_EMIT activeChanged(active());
    if (m_enabled)
        startListening();
    else
        stopListening();
}

void AgentInbox::retryListening(const QString &reason)
{
    if (!m_enabled || m_listener)
        return;
    log(QStringLiteral("re-tentando porque ") + reason);
    m_pendingRetries = 0;
    startListening();
}

void AgentInbox::startListening()
{
    if (m_listener)
        return;
    auto listener = std::make_unique<PeldaJexListener>(m_socketPath, [this](const PeldaJexAnnouncement &notice) {
        // On the listener's thread: the inbox outlives it, and a queued call to a destroyed
        // inbox is dropped.
        QMetaObject::invokeMethod(this, [this, notice] { accept(notice); }, Qt::QueuedConnection);
    });
    if (const auto error = listener->start()) {
        setListening(false);
        log(QStringLiteral("listener não subiu: ") + error->text());
        scheduleRetry();
        return;
    }
    m_listener = std::move(listener);
    setListening(true);
    m_pendingRetries = 0;
    log(QStringLiteral("escutando"));
}

void AgentInbox::scheduleRetry()
{
    if (m_pendingRetries >= int(retryDelays.size())) {
        log(QStringLiteral("tentativas iniciais esgotadas — só volto quando o Jex abrir ou o computador acordar"));
        return;
    }
    const double delay = retryDelays.at(size_t(m_pendingRetries));
    ++m_pendingRetries;
    if (m_retryWork)
        m_scheduler->cancel(*m_retryWork);
    m_retryWork = m_scheduler->after(delay, this, [this] {
        m_retryWork.reset();
        startListening();
    });
}

void AgentInbox::stopListening()
{
    cancelDismissal();
    if (m_retryWork)
        m_scheduler->cancel(*m_retryWork);
    m_retryWork.reset();
    m_pendingRetries = 0;
    setListening(false);
    m_listener.reset();
    m_queue.clear();
    setCurrent(std::nullopt);
    setWaiting(0);
}

void AgentInbox::loadPreview(qint64 waiting, const QString &variant)
{
    if (!m_enabled) {
        m_enabled = true;
        Q_EMIT enabledChanged(true);
    }
    PeldaJexAnnouncement sample;
    sample.id = QUuid::createUuid();
    sample.sender = PeldaJexApp::jex;
    sample.urgency = PeldaJexAnnouncement::Urgency::important;
    sample.sentAt = m_scheduler->wallNow();
    sample.action = PeldaJexAnnouncement::Action{QStringLiteral("Ver"), QUrl(QStringLiteral("jex://inbox"))};
    if (variant == QLatin1String("long")) {
        sample.title = QStringLiteral("Lia respondeu sobre o contrato e pediu sua revisão antes da reunião de hoje");
        sample.body = QStringLiteral("Ela aprovou a proposta e deixou três comentários para você revisar. A reunião "
                                     "foi confirmada para as 15h. O documento e os próximos passos estão na conversa "
                                     "do Jex.");
    } else {
        sample.title = QStringLiteral("Lia respondeu o contrato");
        if (variant != QLatin1String("title"))
            sample.body = QStringLiteral("Ela aprovou a proposta! Falta só combinar o horário. A resposta está pronta "
                                         "para você revisar no Jex.");
    }
    setCurrent(sample);
    setWaiting(waiting);
}

void AgentInbox::setCurrent(std::optional<PeldaJexAnnouncement> notice)
{
    if (m_current == notice)
        return;
    const bool wasActive = active();
    m_current = std::move(notice);
    Q_EMIT currentChanged();
    if (wasActive != active())
        Q_EMIT activeChanged(active());
}

void AgentInbox::setWaiting(qint64 waiting)
{
    if (m_waiting == waiting)
        return;
    m_waiting = waiting;
    Q_EMIT waitingChanged(waiting);
}

void AgentInbox::setListening(bool listening)
{
    if (m_listening == listening)
        return;
    m_listening = listening;
    Q_EMIT listeningChanged(listening);
}

void AgentInbox::log(const QString &line) const
{
    if (!qEnvironmentVariableIsSet("TESMAR_PELDA_DEBUG"))
        return;
    const QByteArray bytes = QByteArrayLiteral("[agent] ") + line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

} // namespace rv
