#include "infra/StoreWrites.h"

#include "infra/PrivateFiles.h"

#include <QSaveFile>
#include <atomic>
#include <mutex>
#include <shared_mutex>

namespace rv::StoreWrites {

namespace {

std::atomic<bool> writesSuspended{false};
// Held shared by every write from its check to its rename, and alone by a suspension: stores
// write on worker threads, and a write that passed the check just before a restore moved its
// files in would otherwise put the old state over the restored file.
std::shared_mutex writesInFlight;

std::function<void()> &suspendObserver()
{
    static std::function<void()> observer;
    return observer;
}

std::function<void()> &replaceObserver()
{
    static std::function<void()> observer;
    return observer;
}

} // namespace

bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    // No other write of this file to race with.
    QMutex unshared;
    return writeAtomically(
        path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); }, unshared, [] { return true; });
}

bool writeAtomically(const QString &path, const std::function<bool(QIODevice &file)> &fill, QMutex &placing,
                     const std::function<bool()> &stillWanted)
{
    std::shared_lock writing(writesInFlight);
    if (writesSuspended.load())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(PrivateFiles::fileMode))
        return false;
    if (!fill(file)) {
        file.cancelWriting();
        return false;
    }
    if (replaceObserver())
        replaceObserver()();
    const QMutexLocker placed(&placing);
    if (!stillWanted()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void suspend()
{
    {
        std::unique_lock stopping(writesInFlight);
        if (writesSuspended.exchange(true))
            return;
    }
    if (suspendObserver())
        suspendObserver()();
}

void stopForQuit()
{
    std::unique_lock stopping(writesInFlight);
    writesSuspended.store(true);
}

bool suspended()
{
    return writesSuspended.load();
}

void setOnSuspend(std::function<void()> onSuspend)
{
    suspendObserver() = std::move(onSuspend);
}

void setBeforeReplace(std::function<void()> beforeReplace)
{
    replaceObserver() = std::move(beforeReplace);
}

void reset()
{
    suspendObserver() = {};
    replaceObserver() = {};
    writesSuspended.store(false);
}

} // namespace rv::StoreWrites
