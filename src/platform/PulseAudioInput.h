#pragma once
#include "call/AudioInput.h"
#include "platform/FolderEvents.h"
#include "platform/PulseClient.h"

#include <QObject>
#include <QProcessEnvironment>
#include <memory>
#include <mutex>

namespace rv {

// The audio input through the PulseAudio client library (PipeWire serves it too). The default
// input device is the server's default source; a device id is the source's index plus one, so
// that 0 stays "no device". Sources have one mute and one volume control (element 0), always
// settable. The connection lives on libpulse's own thread; queries block the calling thread until
// the server answers or the connection drops, so callers ask off the main thread. Its change
// events (server, sources, recording streams) are handed to the main thread. Without a server
// every answer is empty and no connection is kept (a connection maps a large shared-memory pool):
// the next attempt comes as soon as the server's socket appears, else (a server reached another
// way) after a wait that doubles from 5 s up to a minute. libpulse comes from the audio module,
// loaded with the first question; without the module there is no audio input at all: every
// answer is empty, nothing is tried again and no listener is ever called.
class PulseAudioInput final : public QObject, public AudioInput
{
public:
    // Runs `work` on the main thread after `seconds`, unless `context` is gone by then.
    using Delay = std::function<void(double seconds, QObject *context, std::function<void()> work)>;
    // A new client of the library, not connected yet; null when there is none.
    using ClientMaker = std::function<std::unique_ptr<PulseClient>()>;

    // `retryLater` times the attempts while no server answers; tests hand in a clock of their own.
    explicit PulseAudioInput(Delay retryLater = timer(), ClientMaker makeClient = moduleClient(),
                             QObject *parent = nullptr);
    ~PulseAudioInput() override;

    static Delay timer();
    // Clients from the audio module beside the program, or at `modulePath`, loaded the first time
    // one is made.
    static ClientMaker moduleClient();
    static ClientMaker moduleClient(const QString &modulePath);
    // The local socket libpulse tries first under `environment`: the first unix socket that
    // PULSE_SERVER names, else the runtime folder's "native". Empty when the server is reached
    // another way (a network address) or no runtime folder is known.
    static QString serverSocket(const QProcessEnvironment &environment);
    // Seconds to wait after `failures` attempts in a row failed: 5, doubling, at most 60.
    static double retryDelay(int failures);

    quint32 defaultInputDevice() override;
    bool isRunningSomewhere(quint32 device) override;
    QList<quint32> muteElements(quint32 device) override;
    std::optional<bool> isMuted(quint32 device) override;
    bool setMuted(bool muted, quint32 device) override;
    std::optional<quint32> volumeElement(quint32 device) override;
    std::optional<float> volume(quint32 device) override;
    bool setVolume(quint32 device, quint32 element, float volume) override;
    QStringList inputBundleIDs() override;

    std::optional<DeviceListeners::Id> addListener(DeviceProperty property, quint32 object,
                                                   std::function<void()> handler) override;
    void removeListener(DeviceListeners::Id id) override;

private:
    // The client once it runs; null without one.
    PulseClient *client();
    void reconnect();
    void watchSocket();
    void socketFolderChanged(const QString &name, FolderEvents::Kind kind);
    std::optional<PulseClient::Source> source(quint32 device);
    QList<PulseClient::Source> sources();
    QList<pulseRecording::SourceOutput> sourceOutputs();

    void handleConnectionChange(bool ready, quint64 attempt);
    void handleChange(PulseClient::Change change, quint32 index);

    const Delay m_retryLater;
    const ClientMaker m_makeClient;
    const QString m_socket;
    std::once_flag m_started;
    std::unique_ptr<PulseClient> m_client;
    // On the main thread.
    bool m_ready = false;
    int m_failures = 0;
    quint64 m_retry = 0;
    bool m_socketAppearedWhileConnecting = false;
    bool m_watchingSocketParent = false;
    FolderEvents m_socketEvents;
    DeviceListeners m_listeners;
};

} // namespace rv
