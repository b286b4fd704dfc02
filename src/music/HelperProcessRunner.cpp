#include "music/HelperProcessRunner.h"

#include <QProcess>
#include <QThreadPool>

namespace rv {

namespace {

class QProcessHelper final : public HelperProcess
{
public:
    explicit QProcessHelper(QProcess *process)
        : m_process(process)
    {
        connect(process, &QProcess::readyReadStandardOutput, this,
                [this] { Q_EMIT outputReady(m_process->readAllStandardOutput()); });
        connect(process, &QProcess::finished, this, &HelperProcess::finished);
    }

    ~QProcessHelper() override
    {
        if (m_process)
            release();
    }

    qint64 processId() const override { return m_process ? m_process->processId() : 0; }

    void terminate() override
    {
        if (!m_process)
            return;
        m_process->disconnect(this);
        m_process->terminate();
        release();
    }

private:
    // QProcess's destructor kills and waits for a running child; a process that is still running
    // is left to delete itself once it has exited.
    void release()
    {
        QProcess *process = m_process;
        m_process = nullptr;
        process->disconnect(this);
        if (process->state() == QProcess::NotRunning) {
            process->deleteLater();
            return;
        }
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    }

    QProcess *m_process;
};

class QProcessRunner final : public HelperProcessRunner
{
public:
    std::unique_ptr<HelperProcess> startStream(const QString &program, const QStringList &arguments,
                                               QString *error) override
    {
        auto *process = new QProcess;
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(program, arguments, QIODevice::ReadOnly);
        if (!process->waitForStarted()) {
            if (error)
                *error = process->errorString();
            delete process;
            return nullptr;
        }
        return std::make_unique<QProcessHelper>(process);
    }

    void runOnce(const QString &program, const QStringList &arguments) override
    {
        QThreadPool::globalInstance()->start([program, arguments] {
            QProcess process;
            process.setStandardOutputFile(QProcess::nullDevice());
            process.setStandardErrorFile(QProcess::nullDevice());
            process.start(program, arguments);
            if (process.waitForStarted())
                process.waitForFinished(-1);
        });
    }
};

} // namespace

HelperProcessRunner &HelperProcessRunner::system()
{
    static QProcessRunner runner;
    return runner;
}

} // namespace rv
