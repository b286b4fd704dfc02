/*
 * Stands in for the helper process and its launcher, so that tests can play the helper's part. A
 * launch is recorded and hands out a fake process, which the test reaches through `current` to
 * send output or end the stream.
 */
#pragma once
#include "music/HelperProcessRunner.h"

#include <QPointer>

namespace rv::test {

// A stream helper that the test feeds and ends by hand.
class FakeHelperProcess final : public HelperProcess
{
public:
    qint64 processId() const override { return 0; }
    // Only records the request; `finished` is not emitted until the test calls end().
    void terminate() override { terminated = true; }

    void write(const QByteArray &chunk) { Q_EMIT outputReady(chunk); }
    void end() { Q_EMIT finished(); }

    bool terminated = false;
};

class FakeHelperRunner final : public HelperProcessRunner
{
public:
    std::unique_ptr<HelperProcess> startStream(const QString &program, const QStringList &arguments,
                                               QString *error) override
    {
        ++launches;
        lastArguments = arguments;
        if (failLaunch) {
            *error = QStringLiteral("no such file");
            return nullptr;
        }
        auto process = std::make_unique<FakeHelperProcess>();
        current = process.get();
        return process;
    }

    void runOnce(const QString &program, const QStringList &arguments) override { oneShots.append(arguments); }

    int launches = 0;
    bool failLaunch = false;
    QStringList lastArguments;
    // The caller owns the process; this pointer turns null once it is destroyed.
    QPointer<FakeHelperProcess> current;
    QList<QStringList> oneShots;
};

} // namespace rv::test
