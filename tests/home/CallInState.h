#pragma once
#include "call/CallWatcher.h"
#include "call/FakeCallDevices.h"
#include "infra/UserDefaults.h"
#include "support/ManualScheduler.h"

#include <QStringList>
#include <memory>

namespace rv::test {

// What the microphone and the camera are doing, as a call watcher over fake devices reads them.
struct CallState
{
    bool microphone = false;
    bool muted = false;
    // The input has a mute control.
    bool canMute = true;
    // Desktop ids of the programs recording.
    QStringList recording;
    bool camera = false;
};

// A call watcher that has read `state` from fake devices.
class CallInState
{
public:
    CallInState(UserDefaults &defaults, ManualScheduler &scheduler)
        : m_scheduler(scheduler)
    {
        m_audio.defaultDevice = microphone;
        m_camera.cameras = {camera};
        watcher = std::make_unique<CallWatcher>(
            CallDevices{m_audio, m_camera, m_queue, [](const QString &) { return std::optional<QString>(); }}, defaults,
            scheduler);
    }

    CallWatcher &operator()(const CallState &state)
    {
        m_audio.devices[microphone] = FakeInputDevice{
            state.microphone, state.canMute ? std::optional<bool>(state.muted) : std::nullopt, std::nullopt};
        m_audio.recordingIDs = state.recording;
        m_camera.inUse = state.camera ? QSet<quint32>{camera} : QSet<quint32>{};
        watcher->start();
        m_audio.listeners.notify(DeviceProperty::InputRunning, microphone);
        m_audio.listeners.notify(DeviceProperty::InputMute, microphone);
        m_camera.listeners.notify(DeviceProperty::CameraRunning, camera);
        for (int step = 0; step < 4; ++step) {
            m_queue.runAll();
            m_scheduler.advance(1.0);
        }
        m_queue.runAll();
        return *watcher;
    }

    // Lets queued mute requests answer.
    void answer() { m_queue.runAll(); }

private:
    static constexpr quint32 microphone = 7;
    static constexpr quint32 camera = 3;

    ManualScheduler &m_scheduler;
    FakeAudioInput m_audio;
    FakeCameraInput m_camera;
    ManualCallQueue m_queue;

public:
    // Made after the devices, gone before them.
    std::unique_ptr<CallWatcher> watcher;
};

} // namespace rv::test
