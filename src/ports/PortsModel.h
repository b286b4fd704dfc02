#pragma once
#include "infra/Scheduler.h"
#include "platform/Pasteboard.h"
#include "platform/ProcessSignals.h"
#include "ports/PortEntry.h"

#include <QFuture>
#include <QObject>
#include <QUrl>
#include <functional>

namespace rv {

// The state behind the ports tab: the listening processes of the last scan, whether a scan runs,
// and the text of the last refused stop. Scans run only when asked.
class PortsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)
    Q_PROPERTY(int count READ count NOTIFY entriesChanged)
public:
    // The system behind the model; tests replace every part.
    struct Platform
    {
        std::function<QFuture<QList<PortEntry>>()> scan;
        std::function<ProcessSignals::Result(const PortEntry &, int signal)> signal;
        std::function<void(const QUrl &)> open;
        std::function<void(const QString &)> copyText;
    };
    // The running program's: lsof and ps, pid-pinned signals, the browser, and `pasteboard`.
    static Platform systemPlatform(Pasteboard &pasteboard = Pasteboard::system());

    explicit PortsModel(Scheduler &scheduler = Scheduler::system(), Platform platform = systemPlatform(),
                        QObject *parent = nullptr);

    const QList<PortEntry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    bool loading() const { return m_loading; }
    // Empty when there is none.
    QString lastError() const { return m_lastError; }

    Q_INVOKABLE void refresh();
    void terminate(const PortEntry &entry);
    void forceKill(const PortEntry &entry);
    void openInBrowser(const PortEntry &entry);
    void copyURL(const PortEntry &entry);
    void clearLastError();
    // Fixed sample rows for the snapshot harness; scans stop for good.
    void loadPreview();

Q_SIGNALS:
    void entriesChanged();
    void loadingChanged(bool loading);
    void lastErrorChanged(const QString &lastError);

private:
    void apply(QList<PortEntry> rows);
    void mark(qint32 pid);
    void reap(const PortEntry &entry);
    void remove(qint32 pid);
    void setLoading(bool loading);
    void setLastError(const QString &text);

    Scheduler &m_scheduler;
    Platform m_platform;
    QList<PortEntry> m_entries;
    bool m_loading = false;
    QString m_lastError;
    bool m_previewLocked = false;
    const bool m_headless;
};

} // namespace rv
