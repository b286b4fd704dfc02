#include "ports/PortsModel.h"

#include "ports/PortScan.h"

#include <QDesktopServices>
#include <QPointer>
#include <csignal>

namespace rv {

namespace {

constexpr double reapAfterTerminate = 1.5;
constexpr double reapAfterKill = 0.4;

} // namespace

PortsModel::Platform PortsModel::systemPlatform(Pasteboard &pasteboard)
{
    return {
        &PortScan::scanInBackground,
        [](const PortEntry &entry, int signal) { return ProcessSignals::send(entry.pid, entry.identity, signal); },
        [](const QUrl &url) { QDesktopServices::openUrl(url); },
        [&pasteboard](const QString &text) {
            // Not recorded as the program's own write: the clipboard history takes the address
            // like any other copy.
            pasteboard.writeText(text);
        },
    };
}

PortsModel::PortsModel(Scheduler &scheduler, Platform platform, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_platform(std::move(platform))
    , m_headless(qEnvironmentVariableIsSet("TESMAR_PELDA_SNAPSHOT"))
{
}

void PortsModel::refresh()
{
    if (m_previewLocked || m_headless || m_loading)
        return;
    setLoading(true);
    setLastError({});
    m_platform.scan().then(this, [this](const QList<PortEntry> &rows) { apply(rows); });
}

void PortsModel::apply(QList<PortEntry> rows)
{
    QSet<qint32> marked;
    for (const PortEntry &entry : std::as_const(m_entries)) {
        if (entry.terminating)
            marked.insert(entry.pid);
    }
    for (PortEntry &row : rows)
        row.terminating = marked.contains(row.pid);
    if (!m_previewLocked && rows != m_entries) {
        m_entries = std::move(rows);
        Q_EMIT entriesChanged();
    }
    setLoading(false);
}

void PortsModel::terminate(const PortEntry &entry)
{
    if (m_platform.signal(entry, 0) == ProcessSignals::Result::Gone) {
        remove(entry.pid);
        return;
    }
    const ProcessSignals::Result result = m_platform.signal(entry, SIGTERM);
    if (result == ProcessSignals::Result::Gone) {
        remove(entry.pid);
        return;
    }
    if (result == ProcessSignals::Result::NotPermitted) {
        const QString label = entry.framework.isEmpty() ? entry.command : entry.framework;
        setLastError(label + QStringLiteral(" roda como outro usuário — sem permissão."));
        return;
    }
    mark(entry.pid);
    m_scheduler.after(reapAfterTerminate, this, [this, entry] { reap(entry); });
}

void PortsModel::forceKill(const PortEntry &entry)
{
    const ProcessSignals::Result result = m_platform.signal(entry, SIGKILL);
    if (result == ProcessSignals::Result::NotPermitted) {
        setLastError(QStringLiteral("Sem permissão pra forçar o encerramento (processo de outro usuário)."));
        return;
    }
    if (result == ProcessSignals::Result::Gone) {
        remove(entry.pid);
        return;
    }
    m_scheduler.after(reapAfterKill, this, [this, entry] { reap(entry); });
}

void PortsModel::openInBrowser(const PortEntry &entry)
{
    const QUrl url(entry.localAddress(), QUrl::StrictMode);
    if (url.isValid())
        m_platform.open(url);
}

void PortsModel::copyURL(const PortEntry &entry)
{
    m_platform.copyText(entry.localAddress());
}

void PortsModel::clearLastError()
{
    setLastError({});
}

void PortsModel::loadPreview()
{
    m_previewLocked = true;
    auto row = [](int port, const char *command, qint32 pid, const char *framework, const char *icon, bool web) {
        PortEntry entry;
        entry.port = port;
        entry.command = QString::fromUtf8(command);
        entry.pid = pid;
        entry.framework = QString::fromUtf8(framework);
        entry.icon = QString::fromUtf8(icon);
        entry.isWeb = web;
        return entry;
    };
    m_entries = {
        row(3000, "node", 8421, "Next.js", "n.square.fill", true),
        row(5173, "node", 8402, "Vite", "bolt.fill", true),
        row(5432, "postgres", 512, "PostgreSQL", "cylinder.fill", false),
        row(6379, "redis-ser", 733, "Redis", "cylinder.fill", false),
        row(8080, "java", 9102, "Java", "cup.and.saucer.fill", true),
    };
    Q_EMIT entriesChanged();
}

void PortsModel::mark(qint32 pid)
{
    bool changed = false;
    for (PortEntry &entry : m_entries) {
        if (entry.pid == pid && !entry.terminating) {
            entry.terminating = true;
            changed = true;
        }
    }
    if (changed)
        Q_EMIT entriesChanged();
}

void PortsModel::reap(const PortEntry &entry)
{
    const ProcessSignals::Result probe = m_platform.signal(entry, 0);
    if (probe == ProcessSignals::Result::Gone || probe == ProcessSignals::Result::Failed)
        remove(entry.pid);
}

void PortsModel::remove(qint32 pid)
{
    if (m_entries.removeIf([pid](const PortEntry &entry) { return entry.pid == pid; }) > 0)
        Q_EMIT entriesChanged();
}

void PortsModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged(loading);
}

void PortsModel::setLastError(const QString &text)
{
    if (m_lastError == text)
        return;
    m_lastError = text;
    Q_EMIT lastErrorChanged(text);
}

} // namespace rv
