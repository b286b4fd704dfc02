#pragma once
#include "call/AudioInput.h"
#include "platform/PulseRecording.h"

#include <QObject>
#include <mutex>

struct pa_context;
struct pa_operation;
struct pa_threaded_mainloop;

namespace rv {

// The audio input through the PulseAudio client library (PipeWire serves it too). The default
// input device is the server's default source; a device id is the source's index plus one, so
// that 0 stays "no device". Sources have one mute and one volume control (element 0), always
// settable. The connection lives on libpulse's own thread; queries block the calling thread until
// the server answers or the connection drops, so callers ask off the main thread. Its change
// events (server, sources, recording streams) are handed to the main thread. Without a server every answer is empty and
// the connection is tried again every few seconds.
class PulseAudioInput final : public QObject, public AudioInput
{
public:
    explicit PulseAudioInput(QObject *parent = nullptr);
    ~PulseAudioInput() override;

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

    struct Source
    {
        quint32 index = 0;
        bool running = false;
        bool monitor = false;
        bool mute = false;
        float volume = 0;
        quint8 channels = 0;
    };

private:
    void ensureStarted();
    void connectContext();
    // Runs one operation on the connection and waits for it; false when it could not finish.
    bool run(const std::function<pa_operation *(pa_context *)> &start);
    std::optional<Source> source(quint32 device);
    QList<Source> sources();
    QList<pulseRecording::SourceOutput> sourceOutputs();

    static void contextStateChanged(pa_context *context, void *self);
    void handleConnectionChange(bool ready);
    void handleEvent(int facility, quint32 index);

    std::once_flag m_started;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    bool m_reconnectPending = false;
    DeviceListeners m_listeners;
};

} // namespace rv
