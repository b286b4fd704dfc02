#include "settings/SettingsWindowModel.h"

#include "automation/AutomationStore.h"
#include "diagnostics/CrashReporter.h"
#include "infra/UserDefaults.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "music/LockScreenMusicSpace.h"
#include "music/LockScreenMusicStatus.h"
#include "recap/RecapViewModel.h"
#include "ui/MenuEntry.h"
#include "updater/Updater.h"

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

// The names of the languages read the same in every language.
QString languageName(AppLanguage language)
{
    switch (language) {
    case AppLanguage::Pt:
        return QStringLiteral("Português");
    case AppLanguage::En:
        return QStringLiteral("English");
    case AppLanguage::System:
        break;
    }
    return L10n::t(QStringLiteral("Automático"));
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
    , m_section(settingsSection::initial())
    , m_crashReport(CrashReporter::pending().value_or(QString()))
{
    if (!m_services.login.enabled)
        m_services.login.enabled = [] { return false; };
    if (!m_services.login.toggle)
        m_services.login.toggle = [] {};
    m_loginOn = m_services.login.enabled();
    if (stores.clipboard && stores.pelda && stores.notes && stores.focus)
        m_recap = new RecapViewModel({*stores.clipboard, *stores.pelda, *stores.notes, *stores.focus},
                                     m_services.pasteboard, this);
    m_privacy = new PrivacyPageModel(
        m_services.privacy ? std::move(*m_services.privacy)
                           : PrivacyPageModel::standardDependencies(m_services.pasteboard, stores.clipboard),
        this);
    m_services.privacy.reset();
    AboutPageModel::Dependencies about =
        m_services.about ? std::move(*m_services.about) : AboutPageModel::standardDependencies(applicationVersion());
    m_services.about.reset();
    if (!about.copyText)
        about.copyText = [this](const QString &text) { m_privacy->copyText(text); };
    if (!about.showWhatsNew)
        about.showWhatsNew = [this] {
            if (m_callbacks.showWhatsNew)
                m_callbacks.showWhatsNew();
        };
    m_about = new AboutPageModel(std::move(about), this);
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
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, [this] {
        Q_EMIT languageChanged();
        Q_EMIT pageChanged();
        // The language button's "Automático" reads in the new language too.
        Q_EMIT storedSettingsChanged();
    });
    connect(&m_services.updater, &Updater::changed, this, &SettingsWindowModel::updaterChanged);
    if (UpdateController *controller = m_services.updater.controller())
        connect(controller, &UpdateController::canCheckChanged, this, &SettingsWindowModel::updaterChanged);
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

QString SettingsWindowModel::windowTitle() const
{
    return L10n::t(QStringLiteral("Configurações"));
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

bool SettingsWindowModel::lockScreenMusicAvailable() const
{
    return LockScreenMusicSpace::isSupported();
}

bool SettingsWindowModel::lockScreenNoticeShown() const
{
    // A desktop that cannot show the card at all says so in the switch's note instead.
    return lockScreenMusicAvailable() && lockScreenMusic() && LockScreenMusicStatus::shared().failed();
}

void SettingsWindowModel::selectSection(const QString &raw)
{
    const std::optional<SettingsSection> section = settingsSection::fromRawValue(raw);
    if (!section)
        return;
    if (*section != m_section) {
        m_section = *section;
        Q_EMIT sectionChanged();
        Q_EMIT pageChanged();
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

void SettingsWindowModel::requestLogin(bool on)
{
    m_services.login.toggle();
    m_loginOn = m_services.login.enabled();
    m_loginFailed = on != m_loginOn;
    Q_EMIT loginChanged();
}

void SettingsWindowModel::refreshLogin()
{
    const bool on = m_services.login.enabled();
    const bool failed = m_loginFailed && !on;
    if (on == m_loginOn && failed == m_loginFailed)
        return;
    m_loginOn = on;
    m_loginFailed = failed;
    Q_EMIT loginChanged();
}

QString SettingsWindowModel::language() const
{
    const QJsonValue stored = m_services.defaults.value(QString::fromLatin1(languageKey));
    // Any other stored value behaves as the automatic choice.
    return appLanguage::rawValue(appLanguage::fromRawValue(stored.toString()).value_or(AppLanguage::System));
}

void SettingsWindowModel::setLanguage(const QString &raw)
{
    if (appLanguage::fromRawValue(raw))
        m_services.defaults.setValue(QString::fromLatin1(languageKey), raw);
}

QVariantList SettingsWindowModel::languageMenu() const
{
    QVariantList entries;
    for (AppLanguage choice : appLanguage::allCases()) {
        const QString raw = appLanguage::rawValue(choice);
        QVariantMap entry = menuEntry(raw, languageName(choice));
        entry.insert(QStringLiteral("checked"), raw == language());
        entries.append(entry);
    }
    return entries;
}

QString SettingsWindowModel::languageLabel() const
{
    return languageName(appLanguage::fromRawValue(language()).value_or(AppLanguage::System));
}

bool SettingsWindowModel::updatesAvailable() const
{
    return m_services.updater.controller() != nullptr;
}

bool SettingsWindowModel::automaticUpdateChecks() const
{
    const UpdateController *controller = m_services.updater.controller();
    return controller && controller->automaticChecks();
}

void SettingsWindowModel::setAutomaticUpdateChecks(bool on)
{
    if (UpdateController *controller = m_services.updater.controller())
        controller->setAutomaticChecks(on);
    // The switch shows what the updater kept, even when it kept nothing.
    Q_EMIT updaterChanged();
}

bool SettingsWindowModel::betaChannel() const
{
    return m_services.updater.betaChannelEnabled();
}

void SettingsWindowModel::setBetaChannel(bool on)
{
    m_services.updater.setBetaChannelEnabled(on);
}

bool SettingsWindowModel::canCheckForUpdates() const
{
    const UpdateController *controller = m_services.updater.controller();
    return controller && controller->canCheck();
}

QString SettingsWindowModel::versionText() const
{
    return L10n::t(QStringLiteral("Versão %@"), applicationVersion());
}

void SettingsWindowModel::checkForUpdates()
{
    if (UpdateController *controller = m_services.updater.controller(); controller && controller->canCheck())
        controller->checkNow();
}

void SettingsWindowModel::replayOnboarding()
{
    if (m_callbacks.replayOnboarding)
        m_callbacks.replayOnboarding();
}

} // namespace rv
