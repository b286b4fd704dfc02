#include "dockusage/DockUsageOverlayController.h"

#include "dockusage/LiquidGeometry.h"
#include "l10n/L10n.h"
#include "music/LockSessionSource.h"
#include "platform/DesktopEntries.h"

#include <QDBusMessage>
#include <algorithm>
#include <cmath>

namespace rv {

namespace {

const QString launcherInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");

// The badge's number: the percent without decimals, halves to even as the badge prints it.
qint64 countOf(double percent)
{
    return qint64(std::nearbyint(std::max(percent, 0.0)));
}

QVariantMap shown(const ProviderUsageWindow &window)
{
    return {{QStringLiteral("count"), QVariant::fromValue(countOf(window.usedPercent))},
            {QStringLiteral("count-visible"), true},
            {QStringLiteral("progress"), liquid::level(window.usedPercent)},
            {QStringLiteral("progress-visible"), true},
            {QStringLiteral("urgent"), false}};
}

QVariantMap cleared()
{
    return {{QStringLiteral("count-visible"), false}, {QStringLiteral("progress-visible"), false}};
}

} // namespace

DockUsageOverlayController::DockUsageOverlayController(DockUsageModel &model, Services services, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_services(std::move(services))
{
    LockSessionSource *session = &m_services.session;
    connect(session, &LockSessionSource::screensSlept, this, [this] { setReason(QStringLiteral("sleep"), true); });
    connect(session, &LockSessionSource::screensWoke, this, [this] { setReason(QStringLiteral("sleep"), false); });
    connect(session, &LockSessionSource::sessionResigned, this, [this] { setReason(QStringLiteral("session"), true); });
    connect(session, &LockSessionSource::sessionActivated, this, [this] { setReason(QStringLiteral("session"), false); });
    connect(session, &LockSessionSource::screenLocked, this, [this] { setReason(QStringLiteral("lock"), true); });
    connect(session, &LockSessionSource::screenUnlocked, this, [this] { setReason(QStringLiteral("lock"), false); });
}

DockUsageOverlayController::~DockUsageOverlayController()
{
    if (m_pass)
        m_services.scheduler.cancel(*m_pass);
}

void DockUsageOverlayController::toggle()
{
    if (m_model.dockEnabled()) {
        m_model.setDockEnabled(false);
        stop();
        m_model.setNotice(std::nullopt);
        return;
    }
    const UsageProviders &connected = m_model.connected();
    if (connected.empty()) {
        m_model.setNotice(L10n::t(QStringLiteral("Conecte um serviço antes de mostrar o uso no Dock.")));
        return;
    }
    // Badges go on launchers: with none for any connected service, switching on would show nothing.
    if (std::all_of(connected.begin(), connected.end(),
                    [this](DockUsageProvider provider) { return installedLaunchers(provider).isEmpty(); })) {
        m_model.setNotice(L10n::t(QStringLiteral("Nenhum serviço conectado tem um app instalado neste computador.")));
        return;
    }
    // Sending launcher updates needs no permission: nothing stands in the way.
    m_model.setDockEnabled(true);
    m_model.setNotice(std::nullopt);
    startIfEnabled();
}

QStringList DockUsageOverlayController::installedLaunchers(DockUsageProvider provider) const
{
    // ChatGPT has no reading to show.
    if (provider == DockUsageProvider::chatGPT)
        return {};
    QStringList ids;
    for (const QString &id : m_services.desktopIDs(provider)) {
        if (desktopEntries::icon(id, m_services.applicationFolders))
            ids.append(id);
    }
    return ids;
}

void DockUsageOverlayController::startIfEnabled()
{
    if (!m_model.dockEnabled() || m_model.suspended() || m_pass)
        return;
    m_targets.clear();
    for (DockUsageProvider provider : dockUsageProvider::allCases()) {
        for (const QString &id : installedLaunchers(provider))
            m_targets.push_back({provider, id});
    }
    m_generation = QUuid::createUuid();
    m_model.setOverlayActive(true);
    pass();
}

void DockUsageOverlayController::stop()
{
    m_generation = QUuid::createUuid();
    if (m_pass) {
        m_services.scheduler.cancel(*m_pass);
        m_pass.reset();
    }
    const std::map<QString, Sent> sent = std::exchange(m_sent, {});
    for (const auto &[id, last] : sent) {
        if (last.properties != cleared())
            send(last.target, cleared());
    }
    m_sent.clear();
    m_model.setOverlayActive(false);
}

void DockUsageOverlayController::pass()
{
    m_pass.reset();
    if (!m_model.dockEnabled() || m_model.suspended()) {
        stop();
        return;
    }
    const QDateTime now = m_services.scheduler.wallNow();
    for (const Target &target : m_targets) {
        const std::optional<ProviderUsageWindow> window = m_model.window(target.provider, now);
        send(target, window ? shown(*window) : cleared());
    }
    m_pass = m_services.scheduler.after(passSeconds, this, [this] { pass(); });
}

void DockUsageOverlayController::send(const Target &target, const QVariantMap &properties)
{
    const auto last = m_sent.find(target.desktopID);
    if (last != m_sent.end() && last->second.properties == properties)
        return;
    m_sent.insert_or_assign(target.desktopID, Sent{target, properties});
    QDBusMessage signal =
        QDBusMessage::createSignal(QStringLiteral("/app/tesmar/rodudovirer/usage/") + dockUsageProvider::rawValue(target.provider),
                                   launcherInterface, QStringLiteral("Update"));
    signal << QStringLiteral("application://%1.desktop").arg(target.desktopID) << properties;
    m_services.bus.send(signal);
}

void DockUsageOverlayController::setReason(const QString &reason, bool present)
{
    if (present)
        m_suspendedReasons.insert(reason);
    else
        m_suspendedReasons.erase(reason);
    const bool suspended = !m_suspendedReasons.empty();
    m_model.setSuspended(suspended);
    m_model.updateActivity();
    if (suspended)
        stop();
    else
        startIfEnabled();
}

} // namespace rv
