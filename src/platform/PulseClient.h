#pragma once
#include "platform/PulseRecording.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <optional>

namespace rv {

// The PulseAudio client library as the audio input uses it: one connection at a time, kept on
// the library's own thread. It lives in the audio module (PulseAudioModule.h), so that the
// program maps libpulse only once something asks about audio; when to connect and what the
// answers mean stay with PulseAudioInput. Queries block the calling thread until the server
// answers or the connection drops, and are absent or false when there is no ready connection.
class PulseClient
{
public:
    // What the server's subscription reports as changed.
    enum class Change { Server, Source, SourceOutput };
    // The index of a change that names no object.
    static constexpr quint32 noIndex = 0xffffffff;

    struct Source
    {
        quint32 index = 0;
        bool running = false;
        bool monitor = false;
        bool mute = false;
        float volume = 0;
        quint8 channels = 0;
    };

    virtual ~PulseClient() = default;

    // Drops the connection, if any, and starts a new attempt; its outcome comes through
    // connectionChanged with the attempt's number.
    virtual void connect() = 0;
    // Whether an attempt is under way or connected.
    virtual bool hasConnection() = 0;
    // Whether news of `attempt` is still news: it is the latest attempt and, when it failed, its
    // connection has not been dropped yet, which this then does.
    virtual bool settle(quint64 attempt, bool ready) = 0;

    virtual std::optional<QByteArray> defaultSourceName() = 0;
    virtual std::optional<QList<Source>> source(quint32 index) = 0;
    virtual std::optional<QList<Source>> source(const QByteArray &name) = 0;
    virtual std::optional<QList<Source>> sources() = 0;
    virtual std::optional<QList<pulseRecording::SourceOutput>> sourceOutputs() = 0;
    // True when the server accepted the change.
    virtual bool setSourceMute(quint32 index, bool muted) = 0;
    // `volume` 1 is the source's normal level; every channel gets it.
    virtual bool setSourceVolume(quint32 index, quint8 channels, float volume) = 0;

    // Set before the first connect(). Both run on the library's thread, except the failure of an
    // attempt that could not even start, which connect() reports itself.
    std::function<void(quint64 attempt, bool ready)> connectionChanged;
    std::function<void(Change change, quint32 index)> changed;
};

} // namespace rv
