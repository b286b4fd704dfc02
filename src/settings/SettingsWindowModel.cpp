#include "settings/SettingsWindowModel.h"

#include "automation/AutomationStore.h"
#include "diagnostics/CrashReporter.h"
#include "infra/UserDefaults.h"
#include "l10n/L10n.h"
#include "music/LockScreenMusicSpace.h"
#include "music/LockScreenMusicStatus.h"
#include "recap/RecapViewModel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonValue>

namespace rv {

namespace {

QVariantMap pageMap(SettingsSection section)
{
    return {{QStringLiteral("section"), settingsSection::rawValue(section)},
            {QStringLiteral("title"), settingsSection::title(section)},
            {QStringLiteral("short"), settingsSection::shortText(section)},
            {QStringLiteral("subtitle"), settingsSection::subtitle(section)},
            {QStringLiteral("symbol"), settingsSection::symbol(section)},
            {QStringLiteral("accent"), settingsSection::accent(section)}};
}

QVariantList pageMaps(const QList<SettingsSection> &sections)
{
    QVariantList maps;
    for (SettingsSection section : sections)
        maps.append(pageMap(section));
    return maps;
}

} // namespace

SettingsWindowModel::SettingsWindowModel(Stores stores, Services services, Callbacks callbacks, QObject *parent)
    : QObject(parent)
    , m_stores(stores)
    , m_services(std::move(services))
    , m_callbacks(std::move(callbacks))
    , m_windowTitle(L10n::t(QStringLiteral("Configurações")))
    , m_section(settingsSection::initial())
    , m_crashReport(CrashReporter::pending().value_or(QString()))
{
    if (!m_services.loginEnabled)
        m_services.loginEnabled = [] { return false; };
    m_loginOn = m_services.loginEnabled();
    if (stores.clipboard && stores.pelda && stores.notes && stores.focus)
        m_recap = new RecapViewModel({*stores.clipboard, *stores.pelda, *stores.notes, *stores.focus},
                                     m_services.pasteboard, this);
    m_privacy = new PrivacyPageModel(
        m_services.privacy ? std::move(*m_services.privacy)
                           : PrivacyPageModel::standardDependencies(m_services.pasteboard, stores.clipboard),
        this);
    m_services.privacy.reset();
    m_lockScreenNoticeShown = lockScreenNoticeShown();

    const auto noticeMayChange = [this] {
        const bool shown = lockScreenNoticeShown();
        if (shown == m_lockScreenNoticeShown)
            return;
        m_lockScreenNoticeShown = shown;
        Q_EMIT lockScreenNoticeShownChanged();
    };
    connect(&m_services.defaults, &UserDefaults::changed, this, [this, noticeMayChange] {
        Q_EMIT storedSettingsChanged();
        noticeMayChange();
    });
    connect(&LockScreenMusicStatus::shared(), &LockScreenMusicStatus::failedChanged, this, noticeMayChange);
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                refreshLogin();
        });
    }
}

QString SettingsWindowModel::applicationVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("dev") : version;
}

QString SettingsWindowModel::versionLine() const
{
    return L10n::t(QStringLiteral("v%@ · local"), applicationVersion());
}

QVariantMap SettingsWindowModel::page() const
{
    return pageMap(m_section);
}

QVariantList SettingsWindowModel::firstGroup() const
{
    return pageMaps(settingsSection::firstGroup());
}

QVariantList SettingsWindowModel::secondGroup() const
{
    return pageMaps(settingsSection::secondGroup());
}

void SettingsWindowModel::setWindowActive(bool active)
{
    if (m_windowActive == active)
        return;
    m_windowActive = active;
    Q_EMIT windowActiveChanged();
    if (!active && !m_hoveredSection.isEmpty()) {
        m_hoveredSection.clear();
        Q_EMIT hoveredSectionChanged();
    }
}

QObject *SettingsWindowModel::automationObject() const
{
    return &m_stores.automation;
}

bool SettingsWindowModel::storedSetting(const char *key) const
{
    return AutomationStore::storedSwitch(m_services.defaults, key, true);
}

void SettingsWindowModel::setStoredSetting(const char *key, bool on)
{
    m_services.defaults.setValue(QString::fromLatin1(key), on);
}

bool SettingsWindowModel::showSmile() const { return storedSetting(showSmileKey); }
void SettingsWindowModel::setShowSmile(bool on) { setStoredSetting(showSmileKey, on); }
bool SettingsWindowModel::smileReactions() const { return storedSetting(smileReactionsKey); }
void SettingsWindowModel::setSmileReactions(bool on) { setStoredSetting(smileReactionsKey, on); }
bool SettingsWindowModel::lockScreenMusic() const { return storedSetting(lockScreenMusicKey); }
void SettingsWindowModel::setLockScreenMusic(bool on) { setStoredSetting(lockScreenMusicKey, on); }

bool SettingsWindowModel::lockScreenNoticeShown() const
{
    // The system is asked only while the switch is on.
    return lockScreenMusic() && (!LockScreenMusicSpace::isSupported() || LockScreenMusicStatus::shared().failed());
}

void SettingsWindowModel::selectSection(const QString &raw)
{
    const std::optional<SettingsSection> section = settingsSection::fromRawValue(raw);
    if (!section)
        return;
    if (*section != m_section) {
        m_section = *section;
        Q_EMIT sectionChanged();
    }
    Q_EMIT headingFocusRequested();
}

void SettingsWindowModel::hoverSection(const QString &raw, bool inside)
{
    QString hovered = m_hoveredSection;
    if (inside)
        hovered = raw;
    else if (m_hoveredSection == raw)
        hovered.clear();
    if (hovered == m_hoveredSection)
        return;
    m_hoveredSection = hovered;
    Q_EMIT hoveredSectionChanged();
}

void SettingsWindowModel::greetPreview()
{
    ++m_smilePreview;
    Q_EMIT smilePreviewChanged();
}

void SettingsWindowModel::openUsage()
{
    if (m_callbacks.openUsage)
        m_callbacks.openUsage();
}

void SettingsWindowModel::refreshLogin()
{
    const bool on = m_services.loginEnabled();
    if (on == m_loginOn)
        return;
    m_loginOn = on;
    Q_EMIT loginChanged();
}

} // namespace rv
