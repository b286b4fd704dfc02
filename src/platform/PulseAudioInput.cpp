/*
 * Answers questions about audio inputs by turning device ids into source indexes and asking a
 * client that is made on first use. client() does the one-time wiring: it queues the client's
 * callbacks to this object's thread, starts the socket watch and connects. Connection news ends in
 * handleConnectionChange(), which drops stale news, plans the next attempt and tells listeners
 * when readiness flips. A socket that appears cuts the wait short. The retry and readiness fields
 * are used without a lock on the main thread, while queries may come from other threads.
 */
#include "platform/PulseAudioInput.h"

#include "infra/FeatureModule.h"
#include "platform/PulseAudioModule.h"

#include <QFileInfo>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace rv {

namespace {

constexpr double firstRetrySeconds = 5;
constexpr double longestRetrySeconds = 60;

// The inverse of the "device - 1" in source() and setMuted(): source 3 is device 4.
quint32 deviceOf(quint32 index)
{
    return index == PulseClient::noIndex ? 0 : index + 1;
}

} // namespace

PulseAudioInput::PulseAudioInput(Delay retryLater, ClientMaker makeClient, QObject *parent)
    : QObject(parent)
    , m_retryLater(std::move(retryLater))
    , m_makeClient(std::move(makeClient))
    , m_socket(serverSocket(QProcessEnvironment::systemEnvironment()))
{
    // The watch itself starts from client() once m_client exists, which is why
    // socketFolderChanged() uses m_client without a null check.
    connect(&m_socketEvents, &FolderEvents::changed, this, &PulseAudioInput::socketFolderChanged);
}

PulseAudioInput::~PulseAudioInput() = default;

PulseAudioInput::ClientMaker PulseAudioInput::moduleClient()
{
    return moduleClient(FeatureModule::besideProgram(QLatin1String(pulseAudioModule::fileName)));
}

PulseAudioInput::ClientMaker PulseAudioInput::moduleClient(const QString &modulePath)
{
    // The returned maker shares ownership of the module. PulseAudioInput declares m_makeClient
    // before m_client, so the client is destroyed while this hold on its module still exists; keep
    // that order.
    const auto module = std::make_shared<FeatureModule>(modulePath);
    return [module]() -> std::unique_ptr<PulseClient> {
        const auto make = reinterpret_cast<decltype(&rv_pulse_make_client)>(
            module->resolve(pulseAudioModule::makeClientSymbol));
        std::unique_ptr<PulseClient> client;
        if (make)
            make(client);
        return client;
    };
}

PulseAudioInput::Delay PulseAudioInput::timer()
{
    return [](double seconds, QObject *context, std::function<void()> work) {
        QTimer::singleShot(std::chrono::milliseconds(std::llround(seconds * 1000)), context, std::move(work));
    };
}

QString PulseAudioInput::serverSocket(const QProcessEnvironment &environment)
{
    const QString servers = environment.value(QStringLiteral("PULSE_SERVER"));
    // A PULSE_SERVER with content decides alone: if it names no local socket the answer is empty,
    // even when a runtime folder is known.
    if (!servers.trimmed().isEmpty()) {
        // For example "{abc}unix:/run/p/native" loses its braces, then its prefix, and gives
        // "/run/p/native". An entry such as "tcp:host" never starts with a slash and is passed
        // over.
        for (QString server : servers.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // "{machine id}" limits an address to one machine.
            if (server.startsWith(QLatin1Char('{')))
                server = server.mid(server.indexOf(QLatin1Char('}')) + 1);
            if (server.startsWith(QLatin1String("unix:")))
                server = server.mid(5);
            if (server.startsWith(QLatin1Char('/')))
                return server;
        }
        return {};
    }
    const QString runtime = environment.value(QStringLiteral("PULSE_RUNTIME_PATH"));
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/native");
    const QString userRuntime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!userRuntime.isEmpty())
        return userRuntime + QStringLiteral("/pulse/native");
    return {};
}

double PulseAudioInput::retryDelay(int failures)
{
    // Gives 5, 10, 20 and 40 for 0 to 3 failures, then 60, since the fifth value of 80 is capped.
    // Clamping the exponent keeps the power small however long the failures go on.
    return std::min(firstRetrySeconds * std::pow(2.0, std::clamp(failures, 0, 8)), longestRetrySeconds);
}

// The connection.

PulseClient *PulseAudioInput::client()
{
    // Threads that ask at the same moment wait here until the first has finished. A maker that
    // returns null is not asked again, and m_client is not replaced later, so its pointer can be
    // read without a lock.
    std::call_once(m_started, [this] {
        m_client = m_makeClient();
        if (!m_client) {
            if (qEnvironmentVariableIsSet("TESMAR_PELDA_DEBUG"))
                std::fprintf(stderr, "[audio] no PulseAudio client: the audio input stays empty\n");
            return;
        }
        // Both callbacks must be set before connect(), which can report a failure before it
        // returns. They are queued because they may run on libpulse's thread with its lock held,
        // while the handlers take that lock themselves.
        m_client->connectionChanged = [this](quint64 attempt, bool ready) {
            QMetaObject::invokeMethod(this, [this, attempt, ready] { handleConnectionChange(ready, attempt); },
                                      Qt::QueuedConnection);
        };
        m_client->changed = [this](PulseClient::Change change, quint32 index) {
            QMetaObject::invokeMethod(this, [this, change, index] { handleChange(change, index); },
                                      Qt::QueuedConnection);
        };
        // The watch belongs to the main thread; the first query may come from another.
        QMetaObject::invokeMethod(this, &PulseAudioInput::watchSocket, Qt::AutoConnection);
        // This does not wait for the server, so a query made before the connection is ready gets
        // an empty answer.
        m_client->connect();
    });
    return m_client.get();
}

// On the main thread: a new attempt now, in place of any waiting one.
void PulseAudioInput::reconnect()
{
    // A delayed attempt compares its own number with m_retry, so this makes any waiting one do
    // nothing.
    ++m_retry;
    m_client->connect();
}

// The server's socket folder, or while that is missing the folder it will appear in.
void PulseAudioInput::watchSocket()
{
    if (m_socket.isEmpty())
        return;
    const QString folder = QFileInfo(m_socket).absolutePath();
    // For "/run/user/7/pulse/native" the folder is "/run/user/7/pulse"; while that is missing,
    // "/run/user/7" is watched instead. The search goes up one level only.
    m_watchingSocketParent = !QFileInfo(folder).isDir();
    m_socketEvents.watch(m_watchingSocketParent ? QFileInfo(folder).absolutePath() : folder);
}

void PulseAudioInput::socketFolderChanged(const QString &name, FolderEvents::Kind kind)
{
    // Only arrivals matter here; the loss of a server is learnt from the connection itself.
    if (kind != FolderEvents::Kind::Created && kind != FolderEvents::Kind::MovedIn)
        return;
    if (m_watchingSocketParent) {
        if (name != QFileInfo(QFileInfo(m_socket).absolutePath()).fileName())
            return;
        // The watch moves into the new folder before the socket is looked for, so a socket made in
        // between is not missed.
        watchSocket();
        if (!QFileInfo::exists(m_socket))
            return;
    } else if (name != QFileInfo(m_socket).fileName()) {
        return;
    }
    if (m_ready)
        return;
    // A new socket is a new server, which may still be starting: its failures wait from the start.
    m_failures = 0;
    // An attempt under way may have started before the socket existed: it retries when it fails.
    if (m_client->hasConnection())
        m_socketAppearedWhileConnecting = true;
    else
        reconnect();
}

// On the main thread: a new or lost server is a new default input for every listener.
void PulseAudioInput::handleConnectionChange(bool ready, quint64 attempt)
{
    // News of an earlier attempt, or of a failure already handled, changes nothing.
    if (!m_client->settle(attempt, ready))
        return;
    if (ready) {
        m_failures = 0;
        m_socketAppearedWhileConnecting = false;
        // Cancels a delayed attempt that is still waiting, which would otherwise replace the
        // working connection.
        ++m_retry;
    } else if (std::exchange(m_socketAppearedWhileConnecting, false)) {
        // The flag is cleared as it is read, so it buys one immediate attempt; if that fails too,
        // the normal wait applies.
        reconnect();
    } else {
        const quint64 retry = ++m_retry;
        // The count goes up after use: the first failure waits for retryDelay(0), 5 seconds, and
        // the second for 10.
        m_retryLater(retryDelay(m_failures++), this, [this, retry] {
            if (retry == m_retry)
                reconnect();
        });
    }
    // Repeated failures stop here, so listeners hear of a lost server once and not at every retry.
    if (ready == m_ready)
        return;
    m_ready = ready;
    m_listeners.notify(DeviceProperty::DefaultInput);
}

void PulseAudioInput::handleChange(PulseClient::Change change, quint32 index)
{
    switch (change) {
    case PulseClient::Change::Server:
        m_listeners.notify(DeviceProperty::DefaultInput);
        break;
    case PulseClient::Change::Source:
        // The event names the source but not what changed in it, so both properties are announced.
        m_listeners.notify(DeviceProperty::InputRunning, deviceOf(index));
        m_listeners.notify(DeviceProperty::InputMute, deviceOf(index));
        break;
    case PulseClient::Change::SourceOutput:
        // A stream that starts, stops or pauses changes whether its source counts as in use.
        m_listeners.notify(DeviceProperty::InputRunning);
        m_listeners.notify(DeviceProperty::ProcessList);
        break;
    }
}

std::optional<PulseClient::Source> PulseAudioInput::source(quint32 device)
{
    PulseClient *audio = client();
    if (device == 0 || !audio)
        return std::nullopt;
    const std::optional<QList<PulseClient::Source>> found = audio->source(device - 1);
    // No value means the question could not be finished, and an empty list means there is no such
    // source; callers see both as no source.
    if (!found || found->isEmpty())
        return std::nullopt;
    return found->first();
}

QList<PulseClient::Source> PulseAudioInput::sources()
{
    PulseClient *audio = client();
    return audio ? audio->sources().value_or(QList<PulseClient::Source>()) : QList<PulseClient::Source>();
}

QList<pulseRecording::SourceOutput> PulseAudioInput::sourceOutputs()
{
    PulseClient *audio = client();
    return audio ? audio->sourceOutputs().value_or(QList<pulseRecording::SourceOutput>())
                 : QList<pulseRecording::SourceOutput>();
}

// The queries.

quint32 PulseAudioInput::defaultInputDevice()
{
    PulseClient *audio = client();
    if (!audio)
        return 0;
    const std::optional<QByteArray> name = audio->defaultSourceName();
    if (!name || name->isEmpty())
        return 0;
    // This is a second question to the server, so the default source may have gone since its name
    // was read; the answer is then 0.
    const std::optional<QList<PulseClient::Source>> found = audio->source(*name);
    return found && !found->isEmpty() ? deviceOf(found->first().index) : 0;
}

bool PulseAudioInput::isRunningSomewhere(quint32 device)
{
    const std::optional<PulseClient::Source> input = source(device);
    if (!input)
        return false;
    // Only this source is being judged, so the set holds its own index or nothing.
    const QSet<quint32> monitors = input->monitor ? QSet<quint32>{input->index} : QSet<quint32>{};
    return pulseRecording::sourceInUse(input->index, input->running, sourceOutputs(), monitors);
}

QList<quint32> PulseAudioInput::muteElements(quint32 device)
{
    return source(device) ? QList<quint32>{0} : QList<quint32>{};
}

std::optional<bool> PulseAudioInput::isMuted(quint32 device)
{
    const std::optional<PulseClient::Source> input = source(device);
    return input ? std::optional<bool>(input->mute) : std::nullopt;
}

bool PulseAudioInput::setMuted(bool muted, quint32 device)
{
    PulseClient *audio = client();
    // The test for 0 must come first, because "device - 1" would wrap round to the highest index.
    return device != 0 && audio && audio->setSourceMute(device - 1, muted);
}

std::optional<quint32> PulseAudioInput::volumeElement(quint32 device)
{
    return source(device) ? std::optional<quint32>(0) : std::nullopt;
}

std::optional<float> PulseAudioInput::volume(quint32 device)
{
    const std::optional<PulseClient::Source> input = source(device);
    return input ? std::optional<float>(input->volume) : std::nullopt;
}

bool PulseAudioInput::setVolume(quint32 device, quint32 element, float volume)
{
    // The source is looked up first because setting a volume needs its channel count. A found
    // source also proves that m_client is not null below.
    const std::optional<PulseClient::Source> input = source(device);
    if (!input || element != 0 || input->channels == 0)
        return false;
    return m_client->setSourceVolume(input->index, input->channels, volume);
}

QStringList PulseAudioInput::inputBundleIDs()
{
    QSet<quint32> monitors;
    for (const PulseClient::Source &input : sources()) {
        if (input.monitor)
            monitors.insert(input.index);
    }
    return pulseRecording::recordingIDs(sourceOutputs(), monitors);
}

// Listeners.

std::optional<DeviceListeners::Id> PulseAudioInput::addListener(DeviceProperty property, quint32 object,
                                                                std::function<void()> handler)
{
    // Starts the connection even if nothing has been asked yet, since without it no change would
    // ever be reported.
    client();
    switch (property) {
    case DeviceProperty::DefaultInput:
    case DeviceProperty::ProcessList:
        // These two belong to no single device, so the object passed in is replaced by 0.
        return m_listeners.add(property, 0, std::move(handler));
    case DeviceProperty::InputRunning:
    case DeviceProperty::InputMute:
        if (object == 0)
            return std::nullopt;
        return m_listeners.add(property, object, std::move(handler));
    default:
        return std::nullopt;
    }
}

void PulseAudioInput::removeListener(DeviceListeners::Id id)
{
    m_listeners.remove(id);
}

} // namespace rv
