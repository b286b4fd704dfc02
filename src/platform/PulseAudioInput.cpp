#include "platform/PulseAudioInput.h"

#include <QFileInfo>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <pulse/pulseaudio.h>

namespace rv {

namespace {

constexpr double firstRetrySeconds = 5;
constexpr double longestRetrySeconds = 60;

quint32 deviceOf(uint32_t index)
{
    return index == PA_INVALID_INDEX ? 0 : index + 1;
}

PulseAudioInput::Source sourceFrom(const pa_source_info &info)
{
    PulseAudioInput::Source source;
    source.index = info.index;
    source.running = info.state == PA_SOURCE_RUNNING;
    source.monitor = info.monitor_of_sink != PA_INVALID_INDEX;
    source.mute = info.mute != 0;
    source.volume = float(pa_cvolume_avg(&info.volume)) / float(PA_VOLUME_NORM);
    source.channels = info.volume.channels;
    return source;
}

QString property(const pa_proplist *properties, const char *key)
{
    const char *value = properties ? pa_proplist_gets(properties, key) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

void collectSource(pa_context *, const pa_source_info *info, int eol, void *list)
{
    if (eol == 0 && info)
        static_cast<QList<PulseAudioInput::Source> *>(list)->append(sourceFrom(*info));
}

void collectOutput(pa_context *, const pa_source_output_info *info, int eol, void *list)
{
    if (eol != 0 || !info)
        return;
    pulseRecording::SourceOutput output;
    output.source = info->source;
    output.corked = info->corked != 0;
    output.resampleMethod = QString::fromUtf8(info->resample_method ? info->resample_method : "");
    output.applicationID = property(info->proplist, PA_PROP_APPLICATION_ID);
    output.processBinary = property(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
    static_cast<QList<pulseRecording::SourceOutput> *>(list)->append(output);
}

void noteSuccess(pa_context *, int success, void *accepted)
{
    *static_cast<bool *>(accepted) = success != 0;
}

} // namespace

PulseAudioInput::PulseAudioInput(Delay retryLater, QObject *parent)
    : QObject(parent)
    , m_retryLater(std::move(retryLater))
    , m_socket(serverSocket(QProcessEnvironment::systemEnvironment()))
{
    connect(&m_socketEvents, &FolderEvents::changed, this, &PulseAudioInput::socketFolderChanged);
}

PulseAudioInput::~PulseAudioInput()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    releaseContext();
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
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
    if (!servers.trimmed().isEmpty()) {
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
    return std::min(firstRetrySeconds * std::pow(2.0, std::clamp(failures, 0, 8)), longestRetrySeconds);
}

// The connection.

void PulseAudioInput::ensureStarted()
{
    std::call_once(m_started, [this] {
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop || pa_threaded_mainloop_start(m_loop) < 0)
            return;
        // The watch belongs to the main thread; the first query may come from another.
        QMetaObject::invokeMethod(this, &PulseAudioInput::watchSocket, Qt::AutoConnection);
        pa_threaded_mainloop_lock(m_loop);
        connectContext();
        pa_threaded_mainloop_unlock(m_loop);
    });
}

void PulseAudioInput::connectContext()
{
    releaseContext();
    const quint64 attempt = ++m_attempt;
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "RodudoVirer");
    if (!m_context) {
        QMetaObject::invokeMethod(this, [this, attempt] { handleConnectionChange(false, attempt); }, Qt::QueuedConnection);
        return;
    }
    pa_context_set_state_callback(m_context, &PulseAudioInput::contextStateChanged, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        QMetaObject::invokeMethod(this, [this, attempt] { handleConnectionChange(false, attempt); }, Qt::QueuedConnection);
}

void PulseAudioInput::releaseContext()
{
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

// On the main thread: a new attempt now, in place of any waiting one.
void PulseAudioInput::reconnect()
{
    ++m_retry;
    pa_threaded_mainloop_lock(m_loop);
    connectContext();
    pa_threaded_mainloop_unlock(m_loop);
}

// The server's socket folder, or while that is missing the folder it will appear in.
void PulseAudioInput::watchSocket()
{
    if (m_socket.isEmpty())
        return;
    const QString folder = QFileInfo(m_socket).absolutePath();
    m_watchingSocketParent = !QFileInfo(folder).isDir();
    m_socketEvents.watch(m_watchingSocketParent ? QFileInfo(folder).absolutePath() : folder);
}

void PulseAudioInput::socketFolderChanged(const QString &name, FolderEvents::Kind kind)
{
    if (kind != FolderEvents::Kind::Created && kind != FolderEvents::Kind::MovedIn)
        return;
    if (m_watchingSocketParent) {
        if (name != QFileInfo(QFileInfo(m_socket).absolutePath()).fileName())
            return;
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
    pa_threaded_mainloop_lock(m_loop);
    const bool connecting = m_context != nullptr;
    pa_threaded_mainloop_unlock(m_loop);
    // An attempt under way may have started before the socket existed: it retries when it fails.
    if (connecting)
        m_socketAppearedWhileConnecting = true;
    else
        reconnect();
}

// On libpulse's thread, with its lock held.
void PulseAudioInput::contextStateChanged(pa_context *context, void *userData)
{
    auto *self = static_cast<PulseAudioInput *>(userData);
    const pa_context_state_t state = pa_context_get_state(context);
    const quint64 attempt = self->m_attempt;
    pa_threaded_mainloop_signal(self->m_loop, 0);
    if (state == PA_CONTEXT_READY) {
        pa_context_set_subscribe_callback(
            context,
            [](pa_context *, pa_subscription_event_type_t type, uint32_t index, void *target) {
                auto *input = static_cast<PulseAudioInput *>(target);
                const int facility = int(type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK);
                QMetaObject::invokeMethod(input, [input, facility, index] { input->handleEvent(facility, index); },
                                          Qt::QueuedConnection);
            },
            self);
        const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SOURCE
                                                 | PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT);
        if (pa_operation *subscription = pa_context_subscribe(context, mask, nullptr, nullptr))
            pa_operation_unref(subscription);
        QMetaObject::invokeMethod(self, [self, attempt] { self->handleConnectionChange(true, attempt); },
                                  Qt::QueuedConnection);
    } else if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
        QMetaObject::invokeMethod(self, [self, attempt] { self->handleConnectionChange(false, attempt); },
                                  Qt::QueuedConnection);
    }
}

// On the main thread: a new or lost server is a new default input for every listener.
void PulseAudioInput::handleConnectionChange(bool ready, quint64 attempt)
{
    pa_threaded_mainloop_lock(m_loop);
    // News of an earlier attempt, or of a failure already handled, changes nothing.
    const bool current = attempt == m_attempt && (ready || m_context);
    if (current && !ready)
        releaseContext();
    pa_threaded_mainloop_unlock(m_loop);
    if (!current)
        return;
    if (ready) {
        m_failures = 0;
        m_socketAppearedWhileConnecting = false;
        ++m_retry;
    } else if (std::exchange(m_socketAppearedWhileConnecting, false)) {
        reconnect();
    } else {
        const quint64 retry = ++m_retry;
        m_retryLater(retryDelay(m_failures++), this, [this, retry] {
            if (retry == m_retry)
                reconnect();
        });
    }
    if (ready == m_ready)
        return;
    m_ready = ready;
    m_listeners.notify(DeviceProperty::DefaultInput);
}

void PulseAudioInput::handleEvent(int facility, quint32 index)
{
    switch (facility) {
    case PA_SUBSCRIPTION_EVENT_SERVER:
        m_listeners.notify(DeviceProperty::DefaultInput);
        break;
    case PA_SUBSCRIPTION_EVENT_SOURCE:
        m_listeners.notify(DeviceProperty::InputRunning, deviceOf(index));
        m_listeners.notify(DeviceProperty::InputMute, deviceOf(index));
        break;
    case PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT:
        // A stream that starts, stops or pauses changes whether its source counts as in use.
        m_listeners.notify(DeviceProperty::InputRunning);
        m_listeners.notify(DeviceProperty::ProcessList);
        break;
    default:
        break;
    }
}

bool PulseAudioInput::run(const std::function<pa_operation *(pa_context *)> &start)
{
    ensureStarted();
    if (!m_loop)
        return false;
    pa_threaded_mainloop_lock(m_loop);
    bool finished = false;
    pa_context *context = m_context ? pa_context_ref(m_context) : nullptr;
    if (context && pa_context_get_state(context) == PA_CONTEXT_READY) {
        if (pa_operation *operation = start(context)) {
            pa_operation_set_state_callback(
                operation, [](pa_operation *, void *loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(loop), 0); },
                m_loop);
            // A lost connection cancels the operation, which wakes this wait too.
            while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
                pa_threaded_mainloop_wait(m_loop);
            finished = pa_operation_get_state(operation) == PA_OPERATION_DONE;
            pa_operation_set_state_callback(operation, nullptr, nullptr);
            pa_operation_unref(operation);
        }
    }
    if (context)
        pa_context_unref(context);
    pa_threaded_mainloop_unlock(m_loop);
    return finished;
}

std::optional<PulseAudioInput::Source> PulseAudioInput::source(quint32 device)
{
    if (device == 0)
        return std::nullopt;
    QList<Source> found;
    const bool done = run([&](pa_context *context) {
        return pa_context_get_source_info_by_index(context, device - 1, collectSource, &found);
    });
    if (!done || found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<PulseAudioInput::Source> PulseAudioInput::sources()
{
    QList<Source> found;
    if (!run([&](pa_context *context) { return pa_context_get_source_info_list(context, collectSource, &found); }))
        return {};
    return found;
}

QList<pulseRecording::SourceOutput> PulseAudioInput::sourceOutputs()
{
    QList<pulseRecording::SourceOutput> found;
    if (!run([&](pa_context *context) { return pa_context_get_source_output_info_list(context, collectOutput, &found); }))
        return {};
    return found;
}

// The queries.

quint32 PulseAudioInput::defaultInputDevice()
{
    QByteArray name;
    const bool answered = run([&](pa_context *context) {
        return pa_context_get_server_info(
            context,
            [](pa_context *, const pa_server_info *info, void *target) {
                if (info && info->default_source_name)
                    *static_cast<QByteArray *>(target) = QByteArray(info->default_source_name);
            },
            &name);
    });
    if (!answered || name.isEmpty())
        return 0;
    QList<Source> found;
    const bool done = run([&](pa_context *context) {
        return pa_context_get_source_info_by_name(context, name.constData(), collectSource, &found);
    });
    return done && !found.isEmpty() ? deviceOf(found.first().index) : 0;
}

bool PulseAudioInput::isRunningSomewhere(quint32 device)
{
    const std::optional<Source> input = source(device);
    if (!input)
        return false;
    const QSet<quint32> monitors = input->monitor ? QSet<quint32>{input->index} : QSet<quint32>{};
    return pulseRecording::sourceInUse(input->index, input->running, sourceOutputs(), monitors);
}

QList<quint32> PulseAudioInput::muteElements(quint32 device)
{
    return source(device) ? QList<quint32>{0} : QList<quint32>{};
}

std::optional<bool> PulseAudioInput::isMuted(quint32 device)
{
    const std::optional<Source> input = source(device);
    return input ? std::optional<bool>(input->mute) : std::nullopt;
}

bool PulseAudioInput::setMuted(bool muted, quint32 device)
{
    if (device == 0)
        return false;
    bool accepted = false;
    const bool done = run([&](pa_context *context) {
        return pa_context_set_source_mute_by_index(context, device - 1, muted ? 1 : 0, noteSuccess, &accepted);
    });
    return done && accepted;
}

std::optional<quint32> PulseAudioInput::volumeElement(quint32 device)
{
    return source(device) ? std::optional<quint32>(0) : std::nullopt;
}

std::optional<float> PulseAudioInput::volume(quint32 device)
{
    const std::optional<Source> input = source(device);
    return input ? std::optional<float>(input->volume) : std::nullopt;
}

bool PulseAudioInput::setVolume(quint32 device, quint32 element, float volume)
{
    const std::optional<Source> input = source(device);
    if (!input || element != 0 || input->channels == 0)
        return false;
    const double scaled = std::clamp(double(volume), 0.0, double(PA_VOLUME_MAX) / PA_VOLUME_NORM) * PA_VOLUME_NORM;
    pa_cvolume levels;
    pa_cvolume_set(&levels, input->channels, pa_volume_t(std::lround(scaled)));
    bool accepted = false;
    const bool done = run([&](pa_context *context) {
        return pa_context_set_source_volume_by_index(context, device - 1, &levels, noteSuccess, &accepted);
    });
    return done && accepted;
}

QStringList PulseAudioInput::inputBundleIDs()
{
    QSet<quint32> monitors;
    for (const Source &input : sources()) {
        if (input.monitor)
            monitors.insert(input.index);
    }
    return pulseRecording::recordingIDs(sourceOutputs(), monitors);
}

// Listeners.

std::optional<DeviceListeners::Id> PulseAudioInput::addListener(DeviceProperty property, quint32 object,
                                                                std::function<void()> handler)
{
    ensureStarted();
    switch (property) {
    case DeviceProperty::DefaultInput:
    case DeviceProperty::ProcessList:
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
