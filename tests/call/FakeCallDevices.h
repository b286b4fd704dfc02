#pragma once
#include "call/AudioInput.h"
#include "call/CallQueue.h"
#include "call/CameraInput.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QThread>
#include <atomic>

namespace rv::test {

// An input device with the controls a test gives it: absent means no such control.
struct FakeInputDevice
{
    bool running = false;
    std::optional<bool> mute;
    std::optional<float> volume;
};

class FakeAudioInput final : public AudioInput
{
public:
    quint32 defaultDevice = 0;
    QHash<quint32, FakeInputDevice> devices;
    QStringList recordingIDs;
    int runningQueries = 0;
    QList<float> volumeWrites;
    DeviceListeners listeners;
    // Queries asked on the main thread, where a slow service would hold the interface. Telling
    // only with a queue that runs its jobs on a thread of its own.
    std::atomic<int> mainThreadQueries = 0;

    quint32 defaultInputDevice() override
    {
        noteCaller();
        return defaultDevice;
    }
    bool isRunningSomewhere(quint32 device) override
    {
        noteCaller();
        ++runningQueries;
        return devices.value(device).running;
    }
    QList<quint32> muteElements(quint32 device) override
    {
        noteCaller();
        return devices.value(device).mute ? QList<quint32>{0} : QList<quint32>{};
    }
    std::optional<bool> isMuted(quint32 device) override
    {
        noteCaller();
        return devices.value(device).mute;
    }
    bool setMuted(bool muted, quint32 device) override
    {
        noteCaller();
        if (!devices.contains(device) || !devices[device].mute)
            return false;
        devices[device].mute = muted;
        return true;
    }
    std::optional<quint32> volumeElement(quint32 device) override
    {
        noteCaller();
        return devices.value(device).volume ? std::optional<quint32>(0) : std::nullopt;
    }
    std::optional<float> volume(quint32 device) override
    {
        noteCaller();
        return devices.value(device).volume;
    }
    bool setVolume(quint32 device, quint32, float volume) override
    {
        noteCaller();
        if (!devices.contains(device) || !devices[device].volume)
            return false;
        devices[device].volume = volume;
        volumeWrites.append(volume);
        return true;
    }
    QStringList inputBundleIDs() override
    {
        noteCaller();
        return recordingIDs;
    }

    std::optional<DeviceListeners::Id> addListener(DeviceProperty property, quint32 object,
                                                   std::function<void()> handler) override
    {
        const bool perDevice = property == DeviceProperty::InputRunning || property == DeviceProperty::InputMute;
        if (perDevice && object == 0)
            return std::nullopt;
        return listeners.add(property, object, std::move(handler));
    }
    void removeListener(DeviceListeners::Id id) override { listeners.remove(id); }

private:
    void noteCaller()
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ++mainThreadQueries;
    }
};

class FakeCameraInput final : public CameraInput
{
public:
    QList<quint32> cameras;
    QSet<quint32> inUse;
    int listQueries = 0;
    DeviceListeners listeners;

    QList<quint32> devices() override
    {
        ++listQueries;
        return cameras;
    }
    bool anyRunning(const QList<quint32> &devices) override
    {
        return std::any_of(devices.cbegin(), devices.cend(), [this](quint32 id) { return inUse.contains(id); });
    }
    std::optional<DeviceListeners::Id> addListener(DeviceProperty property, quint32 object,
                                                   std::function<void()> handler) override
    {
        return listeners.add(property, object, std::move(handler));
    }
    void removeListener(DeviceListeners::Id id) override { listeners.remove(id); }
};

// Holds the submitted queries until the test runs them; each answer is applied right after its
// query, as the main thread would.
class ManualCallQueue final : public CallQueue
{
public:
    void submit(Job job) override { m_jobs.append(std::move(job)); }

    void runAll()
    {
        while (!m_jobs.isEmpty()) {
            const Job job = m_jobs.takeFirst();
            job()();
        }
    }
    qsizetype pending() const { return m_jobs.size(); }

private:
    QList<Job> m_jobs;
};

} // namespace rv::test
