#pragma once
#include "ports/PortsModel.h"

#include <QCoreApplication>
#include <QHash>
#include <QPromise>
#include <memory>

namespace rv::test {

// The system behind a ports model: scans resolve when the test says so, signals answer from a
// table of pids (sent by default), opened and copied addresses are noted.
class FakePortsSystem
{
public:
    PortsModel::Platform platform()
    {
        return {
            [this] {
                ++scans;
                promise = std::make_unique<QPromise<QList<PortEntry>>>();
                promise->start();
                return promise->future();
            },
            [this](const PortEntry &entry, int signal) {
                sent.append({entry.pid, signal});
                return answers.value(entry.pid, ProcessSignals::Result::Sent);
            },
            [this](const QUrl &url) { opened.append(url); },
            [this](const QString &text) { copied.append(text); },
        };
    }

    void finishScan(const QList<PortEntry> &rows)
    {
        promise->addResult(rows);
        promise->finish();
        QCoreApplication::processEvents();
    }

    static PortEntry entry(int port, qint32 pid, const char *framework = "Next.js")
    {
        PortEntry e;
        e.port = port;
        e.pid = pid;
        e.command = QStringLiteral("node");
        e.framework = QString::fromUtf8(framework);
        e.isWeb = true;
        return e;
    }

    std::unique_ptr<QPromise<QList<PortEntry>>> promise;
    int scans = 0;
    QList<QPair<qint32, int>> sent;
    QHash<qint32, ProcessSignals::Result> answers;
    QList<QUrl> opened;
    QStringList copied;
};

} // namespace rv::test
