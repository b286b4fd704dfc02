#include "ports/PortsSectionModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "ui/Theme.h"

namespace rv {

PortsSectionModel::PortsSectionModel(QObject *parent)
    : QObject(parent)
{
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &PortsSectionModel::changed);
}

void PortsSectionModel::setPorts(PortsModel *ports)
{
    if (m_ports == ports)
        return;
    if (m_ports)
        disconnect(m_ports, nullptr, this, nullptr);
    m_ports = ports;
    if (m_ports) {
        connect(m_ports, &PortsModel::entriesChanged, this, &PortsSectionModel::changed);
        connect(m_ports, &PortsModel::loadingChanged, this, &PortsSectionModel::changed);
        connect(m_ports, &PortsModel::lastErrorChanged, this, &PortsSectionModel::changed);
    }
    Q_EMIT portsChanged();
    Q_EMIT changed();
}

QString PortsSectionModel::countText() const
{
    return L10n::t(QStringLiteral("%d escutando"), m_ports ? m_ports->count() : 0);
}

bool PortsSectionModel::loading() const
{
    return m_ports && m_ports->loading();
}

QString PortsSectionModel::errorText() const
{
    return m_ports ? m_ports->lastError() : QString();
}

bool PortsSectionModel::showsList() const
{
    return m_ports && m_ports->count() > 0;
}

QString PortsSectionModel::emptySymbol() const
{
    return loading() ? QStringLiteral("dot.radiowaves.left.and.right") : QStringLiteral("network");
}

QColor PortsSectionModel::emptyTint() const
{
    return loading() ? Theme::cyan() : Theme::violet();
}

double PortsSectionModel::emptyDiscOpacity() const
{
    return loading() ? 0.13 : 0.15;
}

QString PortsSectionModel::emptyTitle() const
{
    return loading() ? L10n::t(QStringLiteral("Varrendo os arredores…")) : L10n::t(QStringLiteral("Tudo quieto por aqui."));
}

QString PortsSectionModel::emptyLine() const
{
    return loading() ? L10n::t(QStringLiteral("Já vejo quem está de plantão."))
                     : L10n::t(QStringLiteral("Nenhum serviço local está escutando agora."));
}

QVariantList PortsSectionModel::rows() const
{
    QVariantList rows;
    if (!m_ports)
        return rows;
    for (const PortEntry &entry : m_ports->entries()) {
        StopForm form = StopForm::Stop;
        if (entry.terminating)
            form = StopForm::Force;
        else if (m_pendingKill == entry.id())
            form = StopForm::Confirm;
        rows.append(QVariantMap{
            {QStringLiteral("id"), entry.id()},
            {QStringLiteral("port"), QString::number(entry.port)},
            {QStringLiteral("label"), entry.framework.isEmpty() ? entry.command : entry.framework},
            {QStringLiteral("commandLine"), entry.command + QStringLiteral(" · PID ") + QString::number(entry.pid)},
            {QStringLiteral("icon"), entry.icon},
            {QStringLiteral("isWeb"), entry.isWeb},
            {QStringLiteral("terminating"), entry.terminating},
            {QStringLiteral("showsOpen"), entry.isWeb && !entry.terminating},
            {QStringLiteral("openHelp"), L10n::t(QStringLiteral("Abrir %@"), entry.localAddress())},
            {QStringLiteral("stopForm"), int(form)},
            {QStringLiteral("stopAccessibleName"), L10n::t(QStringLiteral("Encerrar processo na porta %d"), entry.port)},
        });
    }
    return rows;
}

void PortsSectionModel::appear()
{
    refresh();
}

void PortsSectionModel::refresh()
{
    if (m_ports)
        m_ports->refresh();
}

void PortsSectionModel::arm(const QString &id)
{
    m_pendingKill = id;
    if (m_ports)
        m_ports->clearLastError();
    Q_EMIT changed();
}

void PortsSectionModel::disarm()
{
    if (m_pendingKill.isEmpty())
        return;
    m_pendingKill.clear();
    Q_EMIT changed();
}

void PortsSectionModel::confirm(const QString &id)
{
    if (const std::optional<PortEntry> found = entry(id))
        m_ports->terminate(*found);
    disarm();
}

void PortsSectionModel::force(const QString &id)
{
    if (const std::optional<PortEntry> found = entry(id))
        m_ports->forceKill(*found);
}

void PortsSectionModel::open(const QString &id)
{
    if (const std::optional<PortEntry> found = entry(id))
        m_ports->openInBrowser(*found);
}

void PortsSectionModel::copyAddress(const QString &id)
{
    if (const std::optional<PortEntry> found = entry(id))
        m_ports->copyURL(*found);
}

std::optional<PortEntry> PortsSectionModel::entry(const QString &id) const
{
    if (!m_ports)
        return std::nullopt;
    for (const PortEntry &candidate : m_ports->entries()) {
        if (candidate.id() == id)
            return candidate;
    }
    return std::nullopt;
}

} // namespace rv
