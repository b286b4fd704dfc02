/*
 * Implements PulseClient on a libpulse threaded main loop, whose lock guards the context and the
 * attempt number. Queries go through collect() and run(), which start an operation and sleep until
 * it ends, while callbacks on the loop's thread fill variables of the waiting caller. connect()
 * replaces the context under a new attempt number, contextStateChanged() reports news with that
 * number, and settle() decides whether the news still counts. The owner must set connectionChanged
 * and changed before calling connect(), because they are called without a check.
 */
#include "platform/PulseAudioModule.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <pulse/pulseaudio.h>

namespace {

using rv::PulseClient;
using rv::pulseRecording::SourceOutput;

// Lets indexes pass between libpulse and the rest of the program without translation.
static_assert(PulseClient::noIndex == PA_INVALID_INDEX);

PulseClient::Source sourceFrom(const pa_source_info &info)
{
    PulseClient::Source source;
    source.index = info.index;
    source.running = info.state == PA_SOURCE_RUNNING;
    source.monitor = info.monitor_of_sink != PA_INVALID_INDEX;
    source.mute = info.mute != 0;
    // The mean over the channels, with PA_VOLUME_NORM as 1.0: one channel at the norm and one at
    // half of it give 0.75. Amplified sources go above 1.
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
    // libpulse calls this once for each item with eol 0, then a last time with another eol for the
    // end or an error. An unknown source therefore leaves the list empty.
    if (eol == 0 && info)
        static_cast<QList<PulseClient::Source> *>(list)->append(sourceFrom(*info));
}

void collectOutput(pa_context *, const pa_source_output_info *info, int eol, void *list)
{
    if (eol != 0 || !info)
        return;
    // Everything is copied out, because the info and its strings are valid only during the
    // callback.
    SourceOutput output;
    output.source = info->source;
    output.corked = info->corked != 0;
    output.resampleMethod = QString::fromUtf8(info->resample_method ? info->resample_method : "");
    output.applicationID = property(info->proplist, PA_PROP_APPLICATION_ID);
    output.processBinary = property(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
    static_cast<QList<SourceOutput> *>(list)->append(output);
}

void noteSuccess(pa_context *, int success, void *accepted)
{
    *static_cast<bool *>(accepted) = success != 0;
}

std::optional<PulseClient::Change> changeOf(pa_subscription_event_type_t type)
{
    // The type also says whether the object is new, changed or removed. The mask drops that, so
    // all three give the same Change.
    switch (type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) {
    case PA_SUBSCRIPTION_EVENT_SERVER:
        return PulseClient::Change::Server;
    case PA_SUBSCRIPTION_EVENT_SOURCE:
        return PulseClient::Change::Source;
    case PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT:
        return PulseClient::Change::SourceOutput;
    default:
        return std::nullopt;
    }
}

// libpulse's threaded main loop with at most one context on it.
class LibpulseClient final : public PulseClient
{
public:
    explicit LibpulseClient(pa_threaded_mainloop *loop)
        : m_loop(loop)
    {
    }

    ~LibpulseClient() override
    {
        // The context goes while the lock is held, but the lock must be free before the stop,
        // which waits for the loop's thread to end. The loop can be freed only after that.
        pa_threaded_mainloop_lock(m_loop);
        releaseContext();
        pa_threaded_mainloop_unlock(m_loop);
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
    }

    void connect() override
    {
        pa_threaded_mainloop_lock(m_loop);
        // The old context loses its callbacks before the number goes up, so it cannot report under
        // the new attempt's number.
        releaseContext();
        const quint64 attempt = ++m_attempt;
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "RodudoVirer");
        bool failed = !m_context;
        if (m_context) {
            pa_context_set_state_callback(m_context, &LibpulseClient::contextStateChanged, this);
            // PA_CONTEXT_NOAUTOSPAWN makes a missing server a failure instead of having libpulse
            // start one.
            failed = pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0;
        }
        // The failure is reported after unlocking, on the caller's own thread, unlike news from
        // contextStateChanged(), which comes with the lock held.
        pa_threaded_mainloop_unlock(m_loop);
        if (failed)
            connectionChanged(attempt, false);
    }

    bool hasConnection() override
    {
        pa_threaded_mainloop_lock(m_loop);
        const bool connection = m_context != nullptr;
        pa_threaded_mainloop_unlock(m_loop);
        return connection;
    }

    bool settle(quint64 attempt, bool ready) override
    {
        pa_threaded_mainloop_lock(m_loop);
        // Say attempt 3 fails: the first settle(3, false) releases the context and returns true,
        // and a second finds no context and returns false. Once connect() has begun attempt 4,
        // news of 3 is ignored whether good or bad.
        const bool current = attempt == m_attempt && (ready || m_context);
        if (current && !ready)
            releaseContext();
        pa_threaded_mainloop_unlock(m_loop);
        return current;
    }

    std::optional<QByteArray> defaultSourceName() override
    {
        QByteArray name;
        // The callback writes into a local variable, which works because run() does not return
        // while the operation is still running.
        const bool answered = run([&](pa_context *context) {
            return pa_context_get_server_info(
                context,
                [](pa_context *, const pa_server_info *info, void *target) {
                    if (info && info->default_source_name)
                        *static_cast<QByteArray *>(target) = QByteArray(info->default_source_name);
                },
                &name);
        });
        // A server that answers without a default source gives an empty name, not an empty
        // optional.
        return answered ? std::optional<QByteArray>(name) : std::nullopt;
    }

    std::optional<QList<Source>> source(quint32 index) override
    {
        return collect<Source>([&](pa_context *context, QList<Source> &found) {
            return pa_context_get_source_info_by_index(context, index, collectSource, &found);
        });
    }

    std::optional<QList<Source>> source(const QByteArray &name) override
    {
        return collect<Source>([&](pa_context *context, QList<Source> &found) {
            return pa_context_get_source_info_by_name(context, name.constData(), collectSource, &found);
        });
    }

    std::optional<QList<Source>> sources() override
    {
        return collect<Source>([](pa_context *context, QList<Source> &found) {
            return pa_context_get_source_info_list(context, collectSource, &found);
        });
    }

    std::optional<QList<SourceOutput>> sourceOutputs() override
    {
        return collect<SourceOutput>([](pa_context *context, QList<SourceOutput> &found) {
            return pa_context_get_source_output_info_list(context, collectOutput, &found);
        });
    }

    bool setSourceMute(quint32 index, bool muted) override
    {
        bool accepted = false;
        const bool done = run([&](pa_context *context) {
            return pa_context_set_source_mute_by_index(context, index, muted ? 1 : 0, noteSuccess, &accepted);
        });
        // Two things must hold: the operation ran to its end, and the server agreed to the change.
        return done && accepted;
    }

    bool setSourceVolume(quint32 index, quint8 channels, float volume) override
    {
        // Negative volumes become 0, and the upper bound keeps the product within PA_VOLUME_MAX. A
        // volume of 0.5 gives half of PA_VOLUME_NORM.
        const double scaled =
            std::clamp(double(volume), 0.0, double(PA_VOLUME_MAX) / PA_VOLUME_NORM) * PA_VOLUME_NORM;
        pa_cvolume levels;
        // Every channel gets the same level, so differences between channels are not kept. The
        // channel count must be valid for libpulse; PulseAudioInput::setVolume() turns down a
        // source with 0 channels.
        pa_cvolume_set(&levels, channels, pa_volume_t(std::lround(scaled)));
        bool accepted = false;
        const bool done = run([&](pa_context *context) {
            return pa_context_set_source_volume_by_index(context, index, &levels, noteSuccess, &accepted);
        });
        return done && accepted;
    }

private:
    // With the loop's lock held.
    void releaseContext()
    {
        if (!m_context)
            return;
        // The callbacks go first, because disconnecting changes the context's state and would
        // otherwise be reported as a lost connection.
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }

    // On libpulse's thread, with its lock held.
    static void contextStateChanged(pa_context *context, void *userData)
    {
        auto *self = static_cast<LibpulseClient *>(userData);
        const pa_context_state_t state = pa_context_get_state(context);
        // Wakes the threads waiting in run(), so that they look at their operations again.
        pa_threaded_mainloop_signal(self->m_loop, 0);
        if (state == PA_CONTEXT_READY) {
            pa_context_set_subscribe_callback(
                context,
                [](pa_context *, pa_subscription_event_type_t type, uint32_t index, void *target) {
                    if (const std::optional<Change> change = changeOf(type))
                        static_cast<LibpulseClient *>(target)->changed(*change, index);
                },
                self);
            const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SOURCE
                                                     | PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT);
            // The subscription is not waited for, as this thread must not block. Dropping the
            // reference does not cancel the operation.
            if (pa_operation *subscription = pa_context_subscribe(context, mask, nullptr, nullptr))
                pa_operation_unref(subscription);
            // m_attempt is this context's own number, since connect() silences the old context
            // before it counts up.
            self->connectionChanged(self->m_attempt, true);
        } else if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
            self->connectionChanged(self->m_attempt, false);
        }
    }

    // Runs one operation on the connection and waits for it; false when it could not finish.
    bool run(const std::function<pa_operation *(pa_context *)> &start)
    {
        // Must not be called on libpulse's thread, which may not take this lock and would be
        // waiting for itself.
        pa_threaded_mainloop_lock(m_loop);
        bool finished = false;
        // Waiting gives up the lock, so connect() or settle() may release m_context meanwhile. The
        // extra reference keeps this context valid until the end of the call.
        pa_context *context = m_context ? pa_context_ref(m_context) : nullptr;
        if (context && pa_context_get_state(context) == PA_CONTEXT_READY) {
            if (pa_operation *operation = start(context)) {
                // A signal wakes every waiting thread, whichever operation it was for, so the wait
                // below is a loop that checks its own operation's state.
                pa_operation_set_state_callback(
                    operation,
                    [](pa_operation *, void *loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(loop), 0); },
                    m_loop);
                // A lost connection cancels the operation, which wakes this wait too.
                while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
                    pa_threaded_mainloop_wait(m_loop);
                // A cancelled operation also ends the wait, but does not count as finished.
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

    template <typename Item>
    std::optional<QList<Item>> collect(const std::function<pa_operation *(pa_context *, QList<Item> &)> &start)
    {
        QList<Item> found;
        // Items gathered before a connection was lost are dropped, so a partial list is never
        // returned as an answer.
        if (!run([&](pa_context *context) { return start(context, found); }))
            return std::nullopt;
        return found;
    }

    pa_threaded_mainloop *const m_loop;
    // Both with the loop's lock held.
    pa_context *m_context = nullptr;
    quint64 m_attempt = 0;
};

} // namespace

void rv_pulse_make_client(std::unique_ptr<rv::PulseClient> &client)
{
    pa_threaded_mainloop *loop = pa_threaded_mainloop_new();
    if (!loop)
        return;
    // The loop's thread has to run before the client is used, since run() relies on it for its
    // wake-ups. On failure the caller's pointer is left as it was.
    if (pa_threaded_mainloop_start(loop) < 0) {
        pa_threaded_mainloop_free(loop);
        return;
    }
    client = std::make_unique<LibpulseClient>(loop);
}
