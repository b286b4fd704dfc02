/*
 * Ties the program's stores, watchers, island model, panel, hot keys and separate windows
 * together. The constructor builds the parts without starting them; start() connects them and
 * prepares the panel, and startServices() follows once the first frame is shown, or at once when
 * there is no panel. From then on changes in the stores schedule a new island layout, and pointer
 * and drag events from the root view arrive through callbacks. Commands received before the
 * services run are held back until they do. The separate windows are made when first opened and
 * work on the same stores as the island.
 */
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
#include "platform/X11DragWatch.h"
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
#include <QQmlComponent>
#include <QThreadPool>
#include <QQuickItem>

namespace rv {

// The constructor dereferences pasteboard and keys, so any Desktop passed to it needs both.
// registerHotKey may be left empty, and then no hot keys are taken.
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

// The initialisers read m_desktop because the parameter has been moved from. Members are
// initialised in the order of their declaration, so m_desktop has to be declared before
// m_stageLoad and m_stores, and m_authentication before m_stores, which takes a reference to it.
// The stage component loads asynchronously while the rest is built, and is not created at all when
// no panel is wanted.
NotchController::NotchController(QQmlEngine &engine, Scheduler &scheduler, Desktop desktop, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_scheduler(scheduler)
    , m_desktop(std::move(desktop))
    , m_stageLoad(m_desktop.showsPanel ? std::make_unique<QQmlComponent>(&engine, stageSource(), QQmlComponent::Asynchronous)
                                       : nullptr)
    , m_authentication(std::make_unique<PasswordOwnerAuthentication>(engine))
    , m_stores({UserDefaults::standard(), scheduler, *m_desktop.pasteboard, *m_authentication, PeldaStore::Options{}})
{
    // The two watchers are only built here; startServices() starts them, so nothing is captured
    // before the first frame.
    m_clipboardWatcher = std::make_unique<ClipboardWatcher>(*m_stores.clipboard, *m_stores.automation);
    m_downloadsWatcher = std::make_unique<DownloadsWatcher>(*m_stores.pelda, *m_stores.automation);
    m_stores.screenshots->setAutomation(m_stores.automation.get());
    m_selectionCapture = std::make_unique<SelectionCapture>(*m_stores.clipboard, *m_desktop.pasteboard, *m_desktop.keys,
                                                            scheduler);
    m_queuedPaste = std::make_unique<QueuedPaste>(*m_stores.pasteStack, *m_stores.clipboard, *m_desktop.pasteboard,
                                                  *m_desktop.keys, scheduler, m_desktop.programActive);

    m_model = std::make_unique<IslandModel>(m_stores.forModel(), QSizeF(0, 0), expandedSize, scheduler);
}

NotchController::~NotchController()
{
    // The destructor's body runs before any member is destroyed, so the notes store still exists
    // to be flushed.
    flush();
}

// Counts the handles that are set, so the result is 0 before registerHotKeys() has run and 6 at
// most.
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
    // A second call does nothing. That matters for subscribe(), whose lambda connections cannot be
    // made unique and would double every reaction.
    if (m_showing)
        return;
    m_showing = true;
    // Subscriptions and callbacks come before the panel is built, so a change or pointer event
    // during the build already finds its handler.
    subscribe();
    installCallbacks();
    rebuildForActiveScreen();
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
            // The loop below covers only the screens present now; one plugged in later needs its
            // own watch before the island is placed again.
            watchScreen(*screen);
            rebuildForActiveScreen();
        });
        connect(app, &QGuiApplication::screenRemoved, this, &NotchController::rebuildForActiveScreen);
        connect(app, &QGuiApplication::primaryScreenChanged, this, &NotchController::rebuildForActiveScreen);
        for (QScreen *screen : QGuiApplication::screens())
            watchScreen(*screen);
    }
    // Without a panel no frame will ever be swapped, so waiting for one would leave the services
    // stopped.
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

// The unique connection lets a screen be watched twice without rebuilding twice per change. Qt
// supports this for member functions but not for lambdas, so the slot has to stay a member.
void NotchController::watchScreen(QScreen &screen)
{
    connect(&screen, &QScreen::geometryChanged, this, &NotchController::rebuildForActiveScreen, Qt::UniqueConnection);
    // A top panel that grows or shrinks moves the band the island hangs below.
    connect(&screen, &QScreen::availableGeometryChanged, this, &NotchController::rebuildForActiveScreen,
            Qt::UniqueConnection);
}

// Runs once, after the first frame, so that reading histories, starting watchers and taking hot
// keys does not delay it.
void NotchController::startServices()
{
    Q_EMIT firstFrameShown();
    // Read on a worker each; the watcher below leaves a copy for a later poll until the history is in.
    m_stores.clipboard->load();
    m_stores.snippets->load();
    A11ySettings::shared().followDesktop();
    // The first seal after a copy would otherwise fetch (or create) the keys on this thread, and a
    // keyring prompt can stay open for as long as the user leaves it.
    QThreadPool::globalInstance()->start([] {
        // The job captures nothing from the controller, so it can finish after the controller is
        // gone. The returned keys are not used here; the call is made for its effect on the shared
        // key store.
        KeychainKeyStore &keys = KeychainKeyStore::shared();
        for (const KeychainKeyStore::Identity &identity : {KeychainKeyStore::clipboardKey(), KeychainKeyStore::snippetsKey()})
            keys.key(identity.service, identity.account);
    });
    m_clipboardWatcher->start();
    m_downloadsWatcher->start();
    m_stores.music->start();
    // stop() may have made this object already, so it is created only when absent.
    if (!m_lockScreenMusic)
        m_lockScreenMusic = std::make_unique<LockScreenMusicController>(*m_stores.music);
    m_lockScreenMusic->start();
    m_stores.agenda->refresh();
    m_stores.call->start();
    m_stores.agent->start();

    registerHotKeys();
    // Made before the root view is told to follow it, and owned here, so the view is given a watch
    // that already exists.
    m_dragWatch = std::make_unique<X11DragWatch>();
    m_rootView.followDesktopDrags(*m_dragWatch);

    connect(&platform::SleepWatch::system(), &platform::SleepWatch::woke, this, &NotchController::systemDidWake);
    connect(&platform::ScreenLockWatch::system(), &platform::ScreenLockWatch::locked, this, &NotchController::screenLocked);
    connect(&platform::ScreenLockWatch::system(), &platform::ScreenLockWatch::unlocked, this,
            &NotchController::screenUnlocked);

    // Set only after everything above has started, because handle() uses it to decide between
    // running a command and holding it back.
    m_started = true;
    if (m_pendingCommand) {
        // The command is copied and the slot emptied before it runs, so it is carried out once.
        // m_started must already be true here, or handle() would just store it again.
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
    // Wraps a member function so that a key press after the controller is gone does nothing.
    // QPointer has no ->* operator, hence the call to data().
    auto weakly = [self](void (NotchController::*action)()) {
        return [self, action] {
            if (self)
                (self.data()->*action)();
        };
    };
    // Search is the only key with option alone; the other five add shift. Each handle is stored in
    // its own member, which registeredHotKeys() counts.
    m_searchHotKey = m_desktop.registerHotKey(49, option, weakly(&NotchController::focusSearch));
    m_pasteStackHotKey = m_desktop.registerHotKey(9, optionShift, weakly(&NotchController::popPasteStack));
    m_quickNoteHotKey = m_desktop.registerHotKey(45, optionShift, weakly(&NotchController::quickNote));
    m_quickPeldaHotKey = m_desktop.registerHotKey(1, optionShift, weakly(&NotchController::quickPelda));
    m_muteHotKey = m_desktop.registerHotKey(46, optionShift, weakly(&NotchController::toggleMicMute));
    m_panicHotKey = m_desktop.registerHotKey(53, optionShift, weakly(&NotchController::panic));
}

// Must run only once per controller, which the m_showing check in start() ensures.
void NotchController::subscribe()
{
    // Every value that decides the island's size or content lays the island out again, once per
    // turn of the event loop however many of them change together.
    const auto relayout = [this] { scheduleIslandRect(); };
    connect(m_stores.music.get(), &MusicController::playingChanged, this, relayout);
    connect(m_stores.music.get(), &MusicController::hasMediaChanged, this, relayout);
    connect(m_stores.music.get(), &MusicController::userPausedChanged, this, relayout);
    connect(m_stores.call.get(), &CallWatcher::cameraActiveChanged, this, relayout);
    connect(m_stores.call.get(), &CallWatcher::indicatorEnabledChanged, this, relayout);
    connect(m_stores.call.get(), &CallWatcher::micActiveChanged, this, relayout);
    connect(m_stores.call.get(), &CallWatcher::mutedChanged, this, relayout);
    connect(m_stores.call.get(), &CallWatcher::appsChanged, this, relayout);
    connect(m_stores.focus.get(), &FocusModel::runningChanged, this, relayout);
    connect(m_stores.focus.get(), &FocusModel::suspendedChanged, this, relayout);
    connect(m_stores.agenda.get(), &AgendaModel::imminentChanged, this, relayout);
    connect(m_stores.agent.get(), &AgentInbox::currentChanged, this, relayout);
    connect(m_stores.agent.get(), &AgentInbox::enabledChanged, this, relayout);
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
        // The inbox keeps its own hovering flag. When it already matches there is nothing to pass
        // on, and the dismissal is not scheduled a second time.
        if (hovering == m_stores.agent->hovering())
            return;
        // The flag is updated before the dismissal is scheduled, so the inbox already knows that
        // the pointer has left.
        m_stores.agent->setHovering(hovering);
        if (!hovering)
            m_stores.agent->scheduleAutoDismiss();
    });
    connect(m_model.get(), &IslandModel::pinnedChanged, this, [this] {
        // Pinning calls off a collapse that is already waiting. Unpinning with the pointer
        // elsewhere is treated as the pointer leaving, since no exit event would follow; with the
        // pointer still over the island, the later exit takes care of it.
        if (m_model->pinned())
            cancelPendingCollapse();
        else if (!m_model->hovering())
            handleExit();
    });
}

// The callbacks are stored in other objects, so each holds a QPointer and checks it instead of
// relying on this.
void NotchController::installCallbacks()
{
    QPointer<NotchController> self(this);
    // Every capture the store reports flashes a notice. Its tap is marked Clipboard, and it
    // carries no drop, so the last field is empty.
    m_stores.clipboard->setOnCapture([self] {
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
        // The drop state is cleared first, so handleExit() runs with no drop marked as active.
        self->m_model->setDropActive(false);
        self->handleExit();
    };
    m_rootView.onDragMove = [self](QPointF progress) {
        if (self)
            self->m_model->setPeldaDragProgress(progress);
    };
    // The result tells the root view whether the files were taken; with the controller gone it is
    // false.
    m_rootView.onDropFiles = [self](const QList<QUrl> &urls) { return self ? self->handleDropFiles(urls) : false; };
}

// Leaves things as they are while a separate window is on show. Otherwise it goes through
// handle(), so a reopen during startup is kept until the services run.
void NotchController::reopen()
{
    if (StandaloneWindowOwner::anyShown())
        return;
    handle(PeldaCommand::openSection(IslandSection::Home));
}

// The window controller is made on the first call and reused afterwards, while the store is handed
// to show() each time.
void NotchController::openClipboardWindow()
{
    if (!m_clipboardWindow) {
        QPointer<NotchController> self(this);
        StandaloneWindowOwner::AppActions actions;
        // Settings are reached through the model's callback, looked up when the action runs, so
        // this window and the island follow the same path even if the callback is replaced.
        actions.openSettings = [self] {
            if (self && self->m_model->onOpenSettings)
                self->m_model->onOpenSettings();
        };
        m_clipboardWindow = std::make_unique<ClipboardWindowController>(
            m_engine, ClipboardWindowController::Services{m_scheduler, *m_desktop.pasteboard, Workspace::system()},
            std::move(actions), &NotchController::activeScreen);
    }
    m_clipboardWindow->show(*m_stores.clipboard);
}

// The optional note is passed on as it is: the sidebar of cases, one note or none, is left to the
// window controller.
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
    m_notesWindow->show(*m_stores.notes, note);
}

// Built on first use like the clipboard and notes windows, then kept for later calls.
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
    m_screenshotsWindow->show(*m_stores.screenshots);
}

void NotchController::openSettings()
{
    if (!m_settingsWindow) {
        QPointer<NotchController> self(this);
        StandaloneWindowOwner::AppActions actions;
        // Calls openSettings() directly, unlike the other windows, which go through the model's
        // callback.
        actions.openSettings = [self] {
            if (self)
                self->openSettings();
        };
        m_settingsWindow =
            std::make_unique<SettingsWindowController>(m_engine, std::move(actions), &NotchController::activeScreen);
    }
    // The settings model is built inside this function object, so its parts are created only when
    // the window controller asks for them.
    m_settingsWindow->show([this] {
        // The updater is made here, so that a run that never opens the settings checks for no updates.
        SettingsWindowModel::Callbacks callbacks;
        // These callbacks live on inside the settings model, so they hold a guarded pointer of
        // their own instead of this.
        callbacks.replayOnboarding = [self = QPointer<NotchController>(this)] {
            if (self)
                self->replayOnboarding();
        };
        callbacks.openUsage = [self = QPointer<NotchController>(this)] {
            // Returns early because the line that shows the usage window needs the controller's
            // QML engine.
            if (!self)
                return;
            StandaloneWindowOwner::AppActions actions;
            actions.openSettings = [self] {
                if (self)
                    self->openSettings();
            };
            DockUsagePreviewController::shared(self->m_engine, std::move(actions)).show(false);
        };
        callbacks.showWhatsNew = [self = QPointer<NotchController>(this)] {
            if (self)
                self->openWhatsNew();
        };
        // The model gets the controller's own stores, not new ones, so a change made in the
        // settings acts on the objects the island is using.
        return new SettingsWindowModel(
            {*m_stores.automation, m_stores.clipboard.get(), m_stores.pelda.get(), m_stores.notes.get(),
             m_stores.focus.get()},
            {UserDefaults::standard(), *m_desktop.pasteboard, Updater::shared(), {&LoginItem::enabled, &LoginItem::toggle},
             std::nullopt},
            std::move(callbacks));
    });
}

// One replay at a time: while the controller is held, further requests are ignored.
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
    // release() empties the member at once, so a new replay can begin, while deleteLater() leaves
    // the old controller alive until control is back in the event loop. Destroying it directly
    // would delete an object whose own code is still running.
    m_onboardingReplay->show([self] {
        // The finish runs inside the controller's own close notice: it goes once that is over.
        if (self && self->m_onboardingReplay)
            self->m_onboardingReplay.release()->deleteLater();
    });
}

// A program with no version set reports "dev", so the callers never pass on an empty string.
QString NotchController::appVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("dev") : version;
}

void NotchController::maybeShowWhatsNew(bool justOnboarded)
{
    const QString version = appVersion();
    // The rv:: prefix is needed because the member of the same name hides the free function. The
    // first lambda captures the local version by reference, so it may only be called before this
    // method returns. The notes passed to the second are ignored, since showWhatsNew() supplies
    // its own loader.
    rv::maybeShowWhatsNew(
        UserDefaults::standard(), justOnboarded, version,
        [&] { return ownWhatsNewNotes(version); }, [this](const WhatsNewNotes &) { showWhatsNew(); });
}

// Opened on request, so the stored defaults are not consulted; without notes for this version
// nothing opens.
void NotchController::openWhatsNew()
{
    if (ownWhatsNewNotes(appVersion()))
        showWhatsNew();
}

// The notes come from the resources built into the program, and an empty result means there is
// nothing to show for that version.
std::optional<WhatsNewNotes> NotchController::ownWhatsNewNotes(const QString &version)
{
    return WhatsNewNotes::load(version, QStringLiteral(":/RodudoVirer/resources"));
}

void NotchController::showWhatsNew()
{
    if (!m_whatsNewWindow) {
        QPointer<NotchController> self(this);
        StandaloneWindowOwner::AppActions actions;
        actions.openSettings = [self] {
            if (self && self->m_model->onOpenSettings)
                self->m_model->onOpenSettings();
        };
        m_whatsNewWindow = std::make_unique<WhatsNewController>(m_engine, std::move(actions), &NotchController::activeScreen,
                                                               m_scheduler);
    }
    const QString version = appVersion();
    // The loader captures the version by value, so it stays valid if the window calls it after
    // this method has returned.
    m_whatsNewWindow->show([version] { return ownWhatsNewNotes(version); }, version);
}

void NotchController::stop()
{
    // When the services never started there is no lock screen controller yet; one is made so that
    // its stop() runs in that case too.
    if (!m_lockScreenMusic)
        m_lockScreenMusic = std::make_unique<LockScreenMusicController>(*m_stores.music);
    m_lockScreenMusic->stop();
    m_stores.music->stop();
    m_stores.call->stop();
    m_stores.agent->stop();
    m_clipboardWatcher->stop();
    // Stops lock and unlock events from reaching screenLocked() and screenUnlocked() after the
    // services have been stopped.
    disconnect(&platform::ScreenLockWatch::system(), nullptr, this, nullptr);
}

void NotchController::flush()
{
    if (m_stores.notes)
        m_stores.notes->flush();
}

void NotchController::handle(const PeldaCommand &command)
{
    // Only one command is held, and a newer one replaces it: a focus start followed by a search
    // before startup ends leaves just the search to run.
    if (!m_started) {
        m_pendingCommand = command;
        return;
    }
    switch (command.kind) {
    case PeldaCommand::Kind::OpenSection:
        openIsland(command.section);
        break;
    case PeldaCommand::Kind::Focus:
        // Focus commands act on the timer alone and do not open the island.
        switch (command.focusAction) {
        case PeldaCommand::FocusAction::Start:
            m_stores.focus->start();
            break;
        case PeldaCommand::FocusAction::Pause:
            m_stores.focus->pause();
            break;
        case PeldaCommand::FocusAction::Toggle:
            m_stores.focus->toggle();
            break;
        case PeldaCommand::FocusAction::Skip:
            m_stores.focus->skip();
            break;
        case PeldaCommand::FocusAction::Reset:
            m_stores.focus->reset();
            break;
        }
        break;
    case PeldaCommand::Kind::Search:
        // A search without a query leaves the seed as it was. The seed is set before the token is
        // raised, so whatever reacts to the token already reads the new text.
        if (command.query)
            m_model->searchSeed = *command.query;
        m_model->raiseSearchFocusToken();
        openIsland(IslandSection::Search);
        break;
    }
}

} // namespace rv
