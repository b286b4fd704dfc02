#pragma once
#include <QObject>
#include <QStringList>
#include <memory>

namespace rv {

// A running stream process: its standard output in chunks, and its end.
class HelperProcess : public QObject
{
    Q_OBJECT
public:
    virtual qint64 processId() const = 0;
    // Sends the terminate signal. No signal of this object follows; the process is reaped in the
    // background, so dropping the object afterwards never blocks.
    virtual void terminate() = 0;

Q_SIGNALS:
    void outputReady(const QByteArray &chunk);
    void finished();
};

// How the music model runs its helper, so that tests can run it without processes.
class HelperProcessRunner
{
public:
    virtual ~HelperProcessRunner() = default;

    // Launches a long-running process: standard output piped, standard error to the null device.
    // Null, with the reason in `error`, when it cannot be launched.
    virtual std::unique_ptr<HelperProcess> startStream(const QString &program, const QStringList &arguments,
                                                       QString *error) = 0;
    // Runs a command to its end on a worker thread, both outputs to the null device; failures
    // are ignored.
    virtual void runOnce(const QString &program, const QStringList &arguments) = 0;

    // Child processes through QProcess.
    static HelperProcessRunner &system();
};

} // namespace rv
