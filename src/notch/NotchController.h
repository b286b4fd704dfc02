#pragma once
#include "infra/Scheduler.h"
#include "notch/IslandModel.h"
#include "notch/IslandStores.h"
#include "notch/NotchRootView.h"
#include "notch/PeldaCommand.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;
class QScreen;

namespace rv {

class AgendaModel;
class AgentInbox;
class AutomationStore;
class CompositorWatch;
class X11DragWatch;
class CallWatcher;
class ClipboardStore;
class ClipboardWatcher;
class ClipboardWindowController;
class NotesWindowController;
class OnboardingController;
struct RestoreHandover;
class SettingsWindowController;
class WhatsNewController;
class DownloadsWatcher;
class FocusModel;
class GlobalHotKey;
class LockScreenMusicController;
class MusicController;
class NotchPanel;
class NotesStore;
class OwnerAuthentication;
class PasteStack;
class Pasteboard;
class QueuedPaste;
class SyntheticKeys;
class PeldaStore;
class PortsModel;
class ScreenshotsStore;
class ScreenshotsWindowController;
class SelectionCapture;
class SnippetStore;
struct WhatsNewNotes;

// The spine of the program: creates every store and model once, brings them to life, places the
// island's panel on the screen, and runs the island's actions (hover, drops, hot keys, links).
class NotchController : public QObject
{
    Q_OBJECT
public:
    // The desktop around the controller; tests replace these.
    struct Desktop
    {
        Pasteboard *pasteboard = nullptr;
        SyntheticKeys *keys = nullptr;
        // Whether this program is the active application.
        std::function<bool()> programActive;
        // Registers a global hot key; none when the desktop refuses it.
        std::function<std::unique_ptr<GlobalHotKey>(quint32 keyCode, quint32 modifiers, std::function<void()>)> registerHotKey;
        // The window the window manager has active now (none when it cannot tell), and a request to
        // activate a window again.
        std::function<std::optional<quint32>()> activeWindow;
        std::function<void(quint32 window)> activateWindow;
        // The island's panel is made and shown on a screen (off in tests).
        bool showsPanel = true;
    };
    static Desktop systemDesktop();

    static constexpr QSizeF expandedSize{540, 240};
    static constexpr double collapseDelay = 0.2;
    static constexpr double swallowDuration = 0.52;
    static constexpr double pasteDelay = 0.03;

    NotchController(QQmlEngine &engine, Scheduler &scheduler = Scheduler::system(), Desktop desktop = systemDesktop(),
                    QObject *parent = nullptr);
    ~NotchController() override;

    // Puts the island on screen, and once the panel has shown its first frame (at once without a
    // panel) starts the services behind it: none of them decides what the first frame shows.
    void start();
    void stop();
    // Runs a link's command now, or keeps it (only the last one) until the services have started.
    void handle(const PeldaCommand &command);
    bool started() const { return m_started; }
    // The program was launched again with nothing to open: the island opens on home (once
    // started), unless one of the program's windows is shown and not minimised.
    void reopen();

    // Island actions.
    void handleEnter();
    void handleExit();
    void handleDragEnter();
    bool handleDropFiles(const QList<QUrl> &urls);
    void focusSearch();
    void popPasteStack();
    void quickNote();
    void quickPelda();
    void toggleMicMute();
    void panic();
    void makeNote(const std::optional<QString> &text);
    void stashTextToPelda(const QString &text);
    void openIsland(IslandSection section);
    // Opens the clipboard window, or fronts it.
    void openClipboardWindow();
    // Opens the notes window at `note` (none: the window's own choice), or fronts it; the island
    // stays as it is.
    void openNotesWindow(std::optional<QUuid> note);
    // Opens the settings window, or fronts it.
    void openSettings();
    // The first thing a run restarted by a restore shows: the outcome as a notice on the island,
    // and the settings window on its privacy page with the same status when it was open.
    void showRestoreOutcome(const RestoreHandover &handover);
    // Opens the screenshots hub over the island's store, or fronts it; the island stays as it is.
    void openScreenshotsWindow();
    // At launch, once the island shows: the release notes of a version run for the first time
    // (see maybeShowWhatsNew in whatsnew/WhatsNewController.h).
    void maybeShowWhatsNew(bool justOnboarded);
    // The running version's release notes on request, comparing nothing; nothing when it has none.
    void openWhatsNew();
    // Shows the introduction again, in a window of its own; nothing while one replay is open.
    void replayOnboarding();
    // The replay's controller while its window is open; null otherwise.
    OnboardingController *onboardingReplay() const { return m_onboardingReplay.get(); }
    // The running version: the application's, or "dev" when it has none.
    static QString appVersion();
    // The release-notes window's controller, made on first use; null before.
    WhatsNewController *whatsNewWindow() const { return m_whatsNewWindow.get(); }
    // The screen the island is on: the one with a camera notch, else the primary screen.
    static QScreen *activeScreen();

    // Panel and screens.
    void rebuildForActiveScreen();
    void updateIslandRect();
    void systemDidWake();
    void screenLocked();
    void screenUnlocked();
    QSizeF stageSize() const { return m_stageSize; }

    // Writes what is still pending (the notes' last edit) before the program quits.
    void flush();

    IslandModel &model() const { return *m_model; }
    NotchRootView &rootView() { return m_rootView; }
    PeldaStore &peldaStore() const { return *m_stores.pelda; }
    ClipboardStore &clipboardStore() const { return *m_stores.clipboard; }
    PasteStack &pasteStack() const { return *m_stores.pasteStack; }
    NotesStore &notesStore() const { return *m_stores.notes; }
    FocusModel &focus() const { return *m_stores.focus; }
    CallWatcher &call() const { return *m_stores.call; }
    AgentInbox &agent() const { return *m_stores.agent; }
    int registeredHotKeys() const;

Q_SIGNALS:
    // The island's first frame is on screen. The island's own services start when this signal's
    // slots have run, so that services started from them come first.
    void firstFrameShown();

private:
    // Lays the island out again whenever the screen's area, or the part of it that panels leave
    // free, changes.
    void watchScreen(QScreen &screen);
    void startServices();
    void subscribe();
    void installCallbacks();
    void registerHotKeys();
    void flashDrop(const PeldaDropResult &result);
    void cancelPendingCollapse();
    // The island was asked to open: it stays open and its panel comes to the front with the keyboard.
    void frontOpenedIsland();
    void scheduleIslandRect();
    static QUrl stageSource();
    void makePanel(const QRect &frame);
    // This version's release notes, in the interface language in force; none when it has none.
    static std::optional<WhatsNewNotes> ownWhatsNewNotes(const QString &version);
    void showWhatsNew();

    QQmlEngine &m_engine;
    Scheduler &m_scheduler;
    Desktop m_desktop;

    NotchRootView m_rootView;
    // The island's view starts loading on the QML engine's own thread before the stores are made,
    // so that its imports and compilation units are read while this thread builds the stores and
    // the panel; the panel's component then waits only for what is left.
    std::unique_ptr<QQmlComponent> m_stageLoad;
    std::unique_ptr<OwnerAuthentication> m_authentication;
    IslandStores m_stores;
    std::unique_ptr<LockScreenMusicController> m_lockScreenMusic;
    std::unique_ptr<ClipboardWatcher> m_clipboardWatcher;
    std::unique_ptr<DownloadsWatcher> m_downloadsWatcher;
    std::unique_ptr<SelectionCapture> m_selectionCapture;
    std::unique_ptr<QueuedPaste> m_queuedPaste;
    std::unique_ptr<IslandModel> m_model;
    // Made on the first request and kept until exit.
    std::unique_ptr<ClipboardWindowController> m_clipboardWindow;
    std::unique_ptr<NotesWindowController> m_notesWindow;
    std::unique_ptr<SettingsWindowController> m_settingsWindow;
    std::unique_ptr<ScreenshotsWindowController> m_screenshotsWindow;
    std::unique_ptr<WhatsNewController> m_whatsNewWindow;
    std::unique_ptr<OnboardingController> m_onboardingReplay;

    std::unique_ptr<NotchPanel> m_panel;
    std::unique_ptr<CompositorWatch> m_compositor;
    std::unique_ptr<X11DragWatch> m_dragWatch;
    std::unique_ptr<QQuickItem> m_panelContent;
    std::optional<Scheduler::TaskId> m_pendingCollapse;
    bool m_islandRectQueued = false;
    std::unique_ptr<GlobalHotKey> m_searchHotKey;
    std::unique_ptr<GlobalHotKey> m_pasteStackHotKey;
    std::unique_ptr<GlobalHotKey> m_quickNoteHotKey;
    std::unique_ptr<GlobalHotKey> m_quickPeldaHotKey;
    std::unique_ptr<GlobalHotKey> m_muteHotKey;
    std::unique_ptr<GlobalHotKey> m_panicHotKey;
    // The island is on screen (or on its way); the services have started.
    bool m_showing = false;
    bool m_started = false;
    std::optional<PeldaCommand> m_pendingCommand;
    // The window that had the keyboard when the search hot key opened the island; the hot key
    // that closes it again hands the keyboard back there.
    std::optional<quint32> m_windowBeforeSearch;
    QSizeF m_stageSize{620, 250};
};

} // namespace rv
