#include "infra/StoreWrites.h"

#include "infra/PrivateFiles.h"

#include <QSaveFile>
#include <atomic>

namespace rv::StoreWrites {

namespace {

std::atomic<bool> writesSuspended{false};

std::function<void()> &suspendObserver()
{
    static std::function<void()> observer;
    return observer;
}

} // namespace

bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    if (writesSuspended.load())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(PrivateFiles::fileMode))
        return false;
    file.write(bytes);
    return file.commit();
}

void suspend()
{
    if (writesSuspended.exchange(true))
        return;
    if (suspendObserver())
        suspendObserver()();
}

void stopForQuit()
{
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

void reset()
{
    suspendObserver() = {};
    writesSuspended.store(false);
}

} // namespace rv::StoreWrites
