#pragma once
#include "recap/RecapViewModel.h"
#include "settings/AboutPageModel.h"
#include "settings/PrivacyPageModel.h"
#include "settings/SettingsSection.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace rv {

class AutomationStore;
class ClipboardStore;
class FocusModel;
class NotesStore;
class Pasteboard;
class PeldaStore;
class Updater;
class UserDefaults;

// One settings window's state: the page shown, the sidebar's hover, the mascot switches, the
// login item's status and the recap. A new window starts again from the initial values.
class SettingsWindowModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window's controller")
    Q_PROPERTY(QString windowTitle READ windowTitle NOTIFY languageChanged)
    // The sidebar footer's "v1.2.0 · local".
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY languageChanged)
    // A page's raw value ("appearance", ...).
    Q_PROPERTY(QString section READ section NOTIFY sectionChanged)
    // {section, title, short, subtitle, symbol, accent} of the page shown, and of each group's rows.
    Q_PROPERTY(QVariantMap page READ page NOTIFY pageChanged)
    Q_PROPERTY(QVariantList firstGroup READ firstGroup NOTIFY languageChanged)
    Q_PROPERTY(QVariantList secondGroup READ secondGroup NOTIFY languageChanged)
    // Empty: no row is hovered.
    Q_PROPERTY(QString hoveredSection READ hoveredSection NOTIFY hoveredSectionChanged)
    Q_PROPERTY(bool windowActive READ windowActive WRITE setWindowActive NOTIFY windowActiveChanged)
    Q_PROPERTY(bool loginOn READ loginOn NOTIFY loginChanged)
    // The desktop did not end in the state last asked for.
    Q_PROPERTY(bool loginFailed READ loginFailed NOTIFY loginChanged)
    // The stored language preference's raw value ("system", "pt", "en") and its name.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY storedSettingsChanged)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY storedSettingsChanged)
    // Whether this build checks for updates; fixed for the run.
    Q_PROPERTY(bool updatesAvailable READ updatesAvailable CONSTANT)
    Q_PROPERTY(bool automaticUpdateChecks READ automaticUpdateChecks WRITE setAutomaticUpdateChecks NOTIFY updaterChanged)
    Q_PROPERTY(bool betaChannel READ betaChannel WRITE setBetaChannel NOTIFY updaterChanged)
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY updaterChanged)
    // "Versão 1.2.0".
    Q_PROPERTY(QString versionText READ versionText NOTIFY languageChanged)
    // The previous run's crash report; empty without one.
    Q_PROPERTY(QString crashReport READ crashReport CONSTANT)
    Q_PROPERTY(bool showSmile READ showSmile WRITE setShowSmile NOTIFY storedSettingsChanged)
    Q_PROPERTY(bool smileReactions READ smileReactions WRITE setSmileReactions NOTIFY storedSettingsChanged)
    Q_PROPERTY(bool lockScreenMusic READ lockScreenMusic WRITE setLockScreenMusic NOTIFY storedSettingsChanged)
    // The desktop can show the card over its locked screen; where it cannot, the switch is shown
    // off and out of reach, with a note.
    Q_PROPERTY(bool lockScreenMusicAvailable READ lockScreenMusicAvailable CONSTANT)
    Q_PROPERTY(bool lockScreenNoticeShown READ lockScreenNoticeShown NOTIFY lockScreenNoticeShownChanged)
    Q_PROPERTY(int smilePreview READ smilePreview NOTIFY smilePreviewChanged)
    // The AutomationStore.
    Q_PROPERTY(QObject *automation READ automationObject CONSTANT)
    // Null when the window was given no clip, Pelda, notes or focus store.
    Q_PROPERTY(rv::RecapViewModel *recap READ recap CONSTANT)
    Q_PROPERTY(rv::PrivacyPageModel *privacy READ privacy CONSTANT)
    Q_PROPERTY(rv::AboutPageModel *about READ about CONSTANT)
public:
    static constexpr auto showSmileKey = "pelda.smile.visible";
    static constexpr auto smileReactionsKey = "pelda.smile.reactions";
    static constexpr auto lockScreenMusicKey = "pelda.music.lockScreen";
    static constexpr auto languageKey = "rodudovirer.language";
    static constexpr double regularWidth = 820;

    struct Stores
    {
        AutomationStore &automation;
        ClipboardStore *clipboard = nullptr;
        PeldaStore *pelda = nullptr;
        NotesStore *notes = nullptr;
        FocusModel *focus = nullptr;
    };

    // Starting the program at login: LoginItem in the program.
    struct LoginBackend
    {
        std::function<bool()> enabled;
        // Registers the program when it is not registered, else unregisters it; the outcome is
        // read back with `enabled`.
        std::function<void()> toggle;
    };

    struct Services
    {
        UserDefaults &defaults;
        Pasteboard &pasteboard;
        Updater &updater;
        LoginBackend login;
        // The running program's data and worker when not given.
        std::optional<PrivacyPageModel::Dependencies> privacy;
        // This build's addresses and the desktop when not given; copies go through the privacy
        // page's copy and the release notes through `Callbacks::showWhatsNew` unless given.
        std::optional<AboutPageModel::Dependencies> about = std::nullopt;
    };

    // What the window's rows open elsewhere; each does nothing when not given.
    struct Callbacks
    {
        std::function<void()> openUsage;
        std::function<void()> replayOnboarding;
        // The release notes of the running version, when it has some.
        std::function<void()> showWhatsNew;
    };

    SettingsWindowModel(Stores stores, Services services, Callbacks callbacks = {}, QObject *parent = nullptr);

    // The window's content is laid out compact (symbols only) below the regular width.
    Q_INVOKABLE static bool isCompact(double width) { return width < regularWidth; }
    Q_INVOKABLE static double sidebarWidth(bool compact) { return compact ? 76 : 226; }
    // The application version, "dev" without one.
    static QString applicationVersion();

    QString windowTitle() const;
    QString versionLine() const;
    QString section() const { return settingsSection::rawValue(m_section); }
    SettingsSection currentSection() const { return m_section; }
    QVariantMap page() const;
    QVariantList firstGroup() const;
    QVariantList secondGroup() const;
    QString hoveredSection() const { return m_hoveredSection; }
    bool windowActive() const { return m_windowActive; }
    void setWindowActive(bool active);
    bool loginOn() const { return m_loginOn; }
    bool loginFailed() const { return m_loginFailed; }
    QString language() const;
    void setLanguage(const QString &raw);
    // The language menu's entries in their order, the raw value as the action, the one in force
    // checked.
    Q_INVOKABLE QVariantList languageMenu() const;
    QString languageLabel() const;
    bool updatesAvailable() const;
    bool automaticUpdateChecks() const;
    void setAutomaticUpdateChecks(bool on);
    bool betaChannel() const;
    void setBetaChannel(bool on);
    bool canCheckForUpdates() const;
    QString versionText() const;
    QString crashReport() const { return m_crashReport; }
    bool showSmile() const;
    void setShowSmile(bool on);
    bool smileReactions() const;
    void setSmileReactions(bool on);
    bool lockScreenMusic() const;
    void setLockScreenMusic(bool on);
    // The lock-screen card is switched on but cannot show here.
    bool lockScreenMusicAvailable() const;
    bool lockScreenNoticeShown() const;
    int smilePreview() const { return m_smilePreview; }
    AutomationStore &automation() const { return m_stores.automation; }
    QObject *automationObject() const;
    RecapViewModel *recap() const { return m_recap; }
    PrivacyPageModel *privacy() const { return m_privacy; }
    AboutPageModel *about() const { return m_about; }

    // A sidebar row's click: shows its page and asks for the focus on the heading.
    Q_INVOKABLE void selectSection(const QString &raw);
    // The pointer entered or left a sidebar row.
    Q_INVOKABLE void hoverSection(const QString &raw, bool inside);
    // A tap on the preview mascot.
    Q_INVOKABLE void greetPreview();
    Q_INVOKABLE void openUsage();
    // The login switch flipped to `on`: changes the login item and reads it back.
    Q_INVOKABLE void requestLogin(bool on);
    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE void replayOnboarding();
    // The program came back to the front: reads the login item again, and forgets the failure
    // once the program is registered.
    void refreshLogin();

Q_SIGNALS:
    void sectionChanged();
    void pageChanged();
    // The interface language changed: every text the model gives reads anew.
    void languageChanged();
    void updaterChanged();
    void headingFocusRequested();
    void hoveredSectionChanged();
    void windowActiveChanged();
    void loginChanged();
    void storedSettingsChanged();
    void lockScreenNoticeShownChanged();
    void smilePreviewChanged();

private:
    bool storedSetting(const char *key) const;
    void setStoredSetting(const char *key, bool on);

    Stores m_stores;
    Services m_services;
    Callbacks m_callbacks;
    RecapViewModel *m_recap = nullptr;
    PrivacyPageModel *m_privacy = nullptr;
    AboutPageModel *m_about = nullptr;
    SettingsSection m_section;
    QString m_hoveredSection;
    bool m_windowActive = true;
    bool m_loginOn = false;
    bool m_loginFailed = false;
    QString m_crashReport;
    int m_smilePreview = 0;
    bool m_lockScreenNoticeShown = false;
};

} // namespace rv
