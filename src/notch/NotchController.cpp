#include "notch/NotchController.h"

#include "agenda/AgendaModel.h"
#include "agent/AgentInbox.h"
#include "automation/AutomationStore.h"
#include "call/CallWatcher.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/ClipboardWatcher.h"
#include "clipboard/ClipboardWindowController.h"
#include "clipboard/PasteStack.h"
#include "clipboard/QueuedPaste.h"
#include "clipboard/SelectionCapture.h"
#include "clipboard/SnippetStore.h"
#include "dockusage/DockUsagePreviewController.h"
#include "focus/FocusModel.h"
#include "infra/AppPaths.h"
#include "infra/UserDefaults.h"
#include "l10n/L10n.h"
#include "platform/A11ySettings.h"
#include "ui/Theme.h"
#include "music/LockScreenMusicController.h"
#include "music/MusicController.h"
#include "notch/GlobalHotKey.h"
#include "notch/NotchPanel.h"
#include "notes/NotesStore.h"
#include "notes/NotesWindowController.h"
#include "notes/PasswordOwnerAuthentication.h"
#include "pelda/DownloadsWatcher.h"
#include "pelda/PeldaStore.h"
#include "platform/CompositorWatch.h"
#include "platform/KeyPaste.h"
#include "platform/Pasteboard.h"
#include "platform/ScreenLockWatch.h"
#include "platform/Signpost.h"
#include "platform/Workspace.h"
#include "platform/X11ActiveWindow.h"
#include "platform/SleepWatch.h"
#include "platform/SyntheticKeys.h"
#include "platform/LoginItem.h"
#include "ports/PortsModel.h"
#include "screenshots/ScreenshotsStore.h"
#include "screenshots/ScreenshotsWindowController.h"
#include "onboarding/OnboardingController.h"
#include "settings/SettingsWindowController.h"
#include "whatsnew/WhatsNewController.h"
#include "storage/KeychainKeyStore.h"
#include "updater/Updater.h"

#include <QGuiApplication>
#include <QPointer>
#include <QThreadPool>
#include <QQuickItem>

namespace rv {

NotchController::Desktop NotchController::systemDesktop()
{
    Desktop desktop;
    desktop.pasteboard = &Pasteboard::system();
    desktop.keys = &SyntheticKeys::system();
    desktop.programActive = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    desktop.registerHotKey = [](quint32 keyCode, quint32 modifiers, std::function<void()> handler) {
        return GlobalHotKey::create(keyCode, modifiers, std::move(handler));
    };
    desktop.activeWindow = &x11ActiveWindow::current;
    desktop.activateWindow = &x11ActiveWindow::activate;
    return desktop;
}

NotchController::NotchController(QQmlEngine &engine, Scheduler &scheduler, Desktop desktop, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_scheduler(scheduler)
    , m_desktop(std::move(desktop))
{
    UserDefaults &defaults = UserDefaults::standard();
    m_authentication = std::make_unique<PasswordOwnerAuthentication>(engine);

    m_peldaStore = std::make_unique<PeldaStore>(defaults, scheduler, PeldaStore::Options{});
    m_clipboardStore = std::make_unique<ClipboardStore>(ClipboardStore::defaultFolder(), paths::privateRuntimeFolder(),
                                                        *m_desktop.pasteboard, KeychainKeyStore::shared(), scheduler,
                                                        ClipboardStore::programOptions());
    m_snippetStore = std::make_unique<SnippetStore>();
    m_pasteStack = std::make_unique<PasteStack>();
    m_notesStore = std::make_unique<NotesStore>(*m_authentication);
    m_screenshotsStore = std::make_unique<ScreenshotsStore>();
    m_focus = std::make_unique<FocusModel>();
    m_automation = std::make_unique<AutomationStore>(defaults);
    m_music = std::make_unique<MusicController>();
    m_agenda = std::make_unique<AgendaModel>();
    m_ports = std::make_unique<PortsModel>();
    m_call = std::make_unique<CallWatcher>();
    m_agent = std::make_unique<AgentInbox>();

    m_clipboardWatcher = std::make_unique<ClipboardWatcher>(*m_clipboardStore, *m_automation);
    m_downloadsWatcher = std::make_unique<DownloadsWatcher>(*m_peldaStore, *m_automation);
    m_screenshotsStore->setAutomation(m_automation.get());
    m_selectionCapture = std::make_unique<SelectionCapture>(*m_clipboardStore, *m_desktop.pasteboard, *m_desktop.keys,
                                                            scheduler);
    m_queuedPaste = std::make_unique<QueuedPaste>(*m_pasteStack, *m_clipboardStore, *m_desktop.pasteboard,
                                                  *m_desktop.keys, scheduler, m_desktop.programActive);

    m_model = std::make_unique<IslandModel>(
        IslandModel::Stores{*m_peldaStore, *m_clipboardStore, *m_snippetStore, *m_pasteStack, *m_notesStore,
                            *m_screenshotsStore, *m_focus, *m_automation, *m_music, *m_agenda, *m_ports, *m_call,
                            *m_agent},
        QSizeF(0, 0), expandedSize, scheduler);
}

NotchController::~NotchController()
{
    flush();
}

int NotchController::registeredHotKeys() const
{
    int count = 0;
    for (const auto *key : {&m_searchHotKey, &m_pasteStackHotKey, &m_quickNoteHotKey, &m_quickPeldaHotKey,
                            &m_muteHotKey, &m_panicHotKey})
        count += *key ? 1 : 0;
    return count;
}

void NotchController::start()
{
    const signpost::ColdStartInterval interval("start");
    if (m_showing)
        return;
    m_showing = true;
    subscribe();
    installCallbacks();
    rebuildForActiveScreen();
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::screenAdded, this, &NotchController::rebuildForActiveScreen);
        connect(app, &QGuiApplication::screenRemoved, this, &NotchController::rebuildForActiveScreen);
        connect(app, &QGuiApplication::primaryScreenChanged, this, &NotchController::rebuildForActiveScreen);
        for (QScreen *screen : QGuiApplication::screens())
            connect(screen, &QScreen::geometryChanged, this, &NotchController::rebuildForActiveScreen);
    }
    if (!m_panel)
        return startServices();
    // Stamped on the render thread, the moment the frame is swapped.
    connect(
        m_panel.get(), &QQuickWindow::frameSwapped, m_panel.get(), [size = m_panel->size()] { signpost::firstFrame(size); },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    // Queued: the frame may be swapped on the render thread, or inside the window's own painting.
    connect(m_panel.get(), &QQuickWindow::frameSwapped, this, &NotchController::startServices,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void NotchController::startServices()
{
    Q_EMIT firstFrameShown();
    A11ySettings::shared().followDesktop();
    // The first seal after a copy would otherwise fetch (or create) the keys on this thread, and a
    // keyring prompt can stay open for as long as the user leaves it.
    QThreadPool::globalInstance()->start([] {
        KeychainKeyStore &keys = KeychainKeyStore::shared();
        for (const KeychainKeyStore::Identity &identity : {KeychainKeyStore::clipboardKey(), KeychainKeyStore::snippetsKey()})
            keys.key(identity.service, identity.account);
    });
    m_clipboardWatcher->start();
    m_downloadsWatcher->start();
    m_music->start();
    if (!m_lockScreenMusic)
        m_lockScreenMusic = std::make_unique<LockScreenMusicController>(*m_music);
    m_lockScreenMusic->start();
    m_agenda->refresh();
    m_call->start();
    m_agent->start();

    registerHotKeys();

    connect(&platform::SleepWatch::system(), &platform::SleepWatch::woke, this, &NotchController::systemDidWake);
    connect(&platform::ScreenLockWatch::system(), &platform::ScreenLockWatch::locked, this, &NotchController::screenLocked);
    connect(&platform::ScreenLockWatch::system(), &platform::ScreenLockWatch::unlocked, this,
            &NotchController::screenUnlocked);

    m_started = true;
    if (m_pendingCommand) {
        const PeldaCommand command = *m_pendingCommand;
        m_pendingCommand.reset();
        handle(command);
    }
}

void NotchController::registerHotKeys()
{
    if (!m_desktop.registerHotKey)
        return;
    constexpr quint32 option = GlobalHotKey::optionModifier;
    constexpr quint32 optionShift = GlobalHotKey::optionModifier | GlobalHotKey::shiftModifier;
    QPointer<NotchController> self(this);
    auto weakly = [self](void (NotchController::*action)()) {
        return [self, action] {
            if (self)
                (self.data()->*action)();
        };
    };
    m_searchHotKey = m_desktop.registerHotKey(49, option, weakly(&NotchController::focusSearch));
    m_pasteStackHotKey = m_desktop.registerHotKey(9, optionShift, weakly(&NotchController::popPasteStack));
    m_quickNoteHotKey = m_desktop.registerHotKey(45, optionShift, weakly(&NotchController::quickNote));
    m_quickPeldaHotKey = m_desktop.registerHotKey(1, optionShift, weakly(&NotchController::quickPelda));
    m_muteHotKey = m_desktop.registerHotKey(46, optionShift, weakly(&NotchController::toggleMicMute));
    m_panicHotKey = m_desktop.registerHotKey(53, optionShift, weakly(&NotchController::panic));
}

void NotchController::subscribe()
{
    // Every value that decides the island's size or content lays the island out again, once per
    // turn of the event loop however many of them change together.
    const auto relayout = [this] { scheduleIslandRect(); };
    connect(m_music.get(), &MusicController::playingChanged, this, relayout);
    connect(m_music.get(), &MusicController::hasMediaChanged, this, relayout);
    connect(m_music.get(), &MusicController::userPausedChanged, this, relayout);
    connect(m_call.get(), &CallWatcher::cameraActiveChanged, this, relayout);
    connect(m_call.get(), &CallWatcher::indicatorEnabledChanged, this, relayout);
    connect(m_call.get(), &CallWatcher::micActiveChanged, this, relayout);
    connect(m_call.get(), &CallWatcher::mutedChanged, this, relayout);
    connect(m_call.get(), &CallWatcher::appsChanged, this, relayout);
    connect(m_focus.get(), &FocusModel::runningChanged, this, relayout);
    connect(m_focus.get(), &FocusModel::suspendedChanged, this, relayout);
    connect(m_agenda.get(), &AgendaModel::imminentChanged, this, relayout);
    connect(m_agent.get(), &AgentInbox::currentChanged, this, relayout);
    connect(m_agent.get(), &AgentInbox::enabledChanged, this, relayout);
    connect(m_model.get(), &IslandModel::liveFocusKindChanged, this, relayout);
    connect(m_model.get(), &IslandModel::sectionChanged, this, relayout);
    connect(m_model.get(), &IslandModel::expandedChanged, this, relayout);
    // Only the hot key that opened the island hands the keyboard back, not a later one after the
    // island was closed some other way.
    connect(m_model.get(), &IslandModel::expandedChanged, this, [this] {
        if (!m_model->expanded())
            m_windowBeforeSearch.reset();
    });
    connect(m_model.get(), &IslandModel::toastChanged, this, relayout);
    connect(m_model.get(), &IslandModel::discreetChanged, this, relayout);
    connect(m_model.get(), &IslandModel::hoveringChanged, this, [this] {
        scheduleIslandRect();
        const bool hovering = m_model->hovering();
        if (hovering == m_agent->hovering())
            return;
        m_agent->setHovering(hovering);
        if (!hovering)
            m_agent->scheduleAutoDismiss();
    });
    connect(m_model.get(), &IslandModel::pinnedChanged, this, [this] {
        if (m_model->pinned())
            cancelPendingCollapse();
        else if (!m_model->hovering())
            handleExit();
    });
}

void NotchController::installCallbacks()
{
    QPointer<NotchController> self(this);
    m_clipboardStore->setOnCapture([self] {
        if (self)
            self->m_model->flash({QStringLiteral("checkmark"), L10n::t(QStringLiteral("Copiado")), Theme::cyan(),
                                  IslandToast::Tap::Clipboard, std::nullopt});
    });
    m_model->onOpenClipboard = [self] {
        if (self)
            self->openClipboardWindow();
    };
    m_model->onOpenNotes = [self](std::optional<QUuid> note) {
        if (self)
            self->openNotesWindow(note);
    };
    m_model->onOpenSettings = [self] {
        if (self)
            self->openSettings();
    };
    m_model->onOpenScreenshots = [self] {
        if (self)
            self->openScreenshotsWindow();
    };
    m_rootView.onEnter = [self] {
        if (self)
            self->handleEnter();
    };
    m_rootView.onExit = [self] {
        if (self)
            self->handleExit();
    };
    m_rootView.onDragEnter = [self] {
        if (self)
            self->handleDragEnter();
    };
    m_rootView.onDragExit = [self] {
        if (!self)
            return;
        self->m_model->setDropActive(false);
        self->handleExit();
    };
    m_rootView.onDragMove = [self](QPointF progress) {
        if (self)
            self->m_model->setPeldaDragProgress(progress);
    };
    m_rootView.onDropFiles = [self](const QList<QUrl> &urls) { return self ? self->handleDropFiles(urls) : false; };
}

void NotchController::reopen()
{
    if (StandaloneWindowOwner::anyShown())
        return;
    handle(PeldaCommand::openSection(IslandSection::Home));
}

void NotchController::openClipboardWindow()
{
    if (!m_clipboardWindow) {
        QPointer<NotchController> self(this);
        StandaloneWindowOwner::AppActions actions;
        actions.openSettings = [self] {
            if (self && self->m_model->onOpenSettings)
                self->m_model->onOpenSettings();
        };
        m_clipboardWindow = std::make_unique<ClipboardWindowController>(
            m_engine, ClipboardWindowController::Services{m_scheduler, *m_desktop.pasteboard, Workspace::system()},
            std::move(actions), &NotchController::activeScreen);
    }
    m_clipboardWindow->show(*m_clipboardStore);
}

void NotchController::openNotesWindow(std::optional<QUuid> note)
{
    if (!m_notesWindow) {
        QPointer<NotchController> self(this);
        StandaloneWindowOwner::AppActions actions;
        actions.openSettings = [self] {
            if (self && self->m_model->onOpenSettings)
                self->m_model->onOpenSettings();
        };
        m_notesWindow = std::make_unique<NotesWindowController>(m_engine, std::move(actions), &NotchController::activeScreen);
    }
    m_notesWindow->show(*m_notesStore, note);
}

void NotchController::openScreenshotsWindow()
{
    if (!m_screenshotsWindow) {
        QPointer<NotchController> self(this);
        StandaloneWindowOwner::AppActions actions;
        actions.openSettings = [self] {
            if (self && self->m_model->onOpenSettings)
                self->m_model->onOpenSettings();
        };
        m_screenshotsWindow =
            std::make_unique<ScreenshotsWindowController>(m_engine, std::move(actions), &NotchController::activeScreen);
    }
    m_screenshotsWindow->show(*m_screenshotsStore);
}

void NotchController::openSettings()
{
    if (!m_settingsWindow) {
        QPointer<NotchController> self(this);
        StandaloneWindowOwner::AppActions actions;
        actions.openSettings = [self] {
            if (self)
                self->openSettings();
        };
        m_settingsWindow =
            std::make_unique<SettingsWindowController>(m_engine, std::move(actions), &NotchController::activeScreen);
    }
    m_settingsWindow->show([this] {
        // The updater is made here, so that a run that never opens the settings checks for no updates.
        SettingsWindowModel::Callbacks callbacks;
        callbacks.replayOnboarding = [self = QPointer<NotchController>(this)] {
            if (self)
                self->replayOnboarding();
        };
        callbacks.openUsage = [self = QPointer<NotchController>(this)] {
            if (!self)
                return;
            StandaloneWindowOwner::AppActions actions;
            actions.openSettings = [self] {
                if (self)
                    self->openSettings();
            };
            DockUsagePreviewController::shared(self->m_engine, std::move(actions)).show(false);
        };
        return new SettingsWindowModel(
            {*m_automation, m_clipboardStore.get(), m_peldaStore.get(), m_notesStore.get(), m_focus.get()},
            {UserDefaults::standard(), *m_desktop.pasteboard, Updater::shared(), {&LoginItem::enabled, &LoginItem::toggle},
             std::nullopt},
            std::move(callbacks));
    });
}

void NotchController::replayOnboarding()
{
    if (m_onboardingReplay)
        return;
    QPointer<NotchController> self(this);
    StandaloneWindowOwner::AppActions actions;
    actions.openSettings = [self] {
        if (self)
            self->openSettings();
    };
    m_onboardingReplay = std::make_unique<OnboardingController>(m_engine, std::move(actions), &NotchController::activeScreen);
    m_onboardingReplay->show([self] {
        // The finish runs inside the controller's own close notice: it goes once that is over.
        if (self && self->m_onboardingReplay)
            self->m_onboardingReplay.release()->deleteLater();
    });
}

QString NotchController::appVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("dev") : version;
}

void NotchController::maybeShowWhatsNew(bool justOnboarded)
{
    const QString version = appVersion();
    rv::maybeShowWhatsNew(
        UserDefaults::standard(), justOnboarded, version,
        [&] { return WhatsNewNotes::load(version, QStringLiteral(":/RodudoVirer/resources")); },
        [this](const WhatsNewNotes &notes) { showWhatsNew(notes); });
}

void NotchController::openWhatsNew()
{
    if (const std::optional<WhatsNewNotes> notes =
            WhatsNewNotes::load(appVersion(), QStringLiteral(":/RodudoVirer/resources")))
        showWhatsNew(*notes);
}

void NotchController::showWhatsNew(const WhatsNewNotes &notes)
{
    if (!m_whatsNewWindow) {
        QPointer<NotchController> self(this);
        StandaloneWindowOwner::AppActions actions;
        actions.openSettings = [self] {
            if (self && self->m_model->onOpenSettings)
                self->m_model->onOpenSettings();
        };
        m_whatsNewWindow = std::make_unique<WhatsNewController>(m_engine, std::move(actions), &NotchController::activeScreen);
    }
    m_whatsNewWindow->show(notes, appVersion());
}

void NotchController::stop()
{
    if (!m_lockScreenMusic)
        m_lockScreenMusic = std::make_unique<LockScreenMusicController>(*m_music);
    m_lockScreenMusic->stop();
    m_music->stop();
    m_call->stop();
    m_agent->stop();
    m_clipboardWatcher->stop();
    disconnect(&platform::ScreenLockWatch::system(), nullptr, this, nullptr);
}

void NotchController::flush()
{
    if (m_notesStore)
        m_notesStore->flush();
}

void NotchController::handle(const PeldaCommand &command)
{
    if (!m_started) {
        m_pendingCommand = command;
        return;
    }
    switch (command.kind) {
    case PeldaCommand::Kind::OpenSection:
        openIsland(command.section);
        break;
    case PeldaCommand::Kind::Focus:
        switch (command.focusAction) {
        case PeldaCommand::FocusAction::Start:
            m_focus->start();
            break;
        case PeldaCommand::FocusAction::Pause:
            m_focus->pause();
            break;
        case PeldaCommand::FocusAction::Toggle:
            m_focus->toggle();
            break;
        case PeldaCommand::FocusAction::Skip:
            m_focus->skip();
            break;
        case PeldaCommand::FocusAction::Reset:
            m_focus->reset();
            break;
        }
        break;
    case PeldaCommand::Kind::Search:
        if (command.query)
            m_model->searchSeed = *command.query;
        m_model->raiseSearchFocusToken();
        openIsland(IslandSection::Search);
        break;
    }
}

} // namespace rv
