#include "notch/NotchController.h"

#include "ui/ActivationPolicyCoordinator.h"
#include "ui/StandaloneWindowOwner.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/FakeKeys.h"
#include "clipboard/SnippetStore.h"
#include "clipboard/PasteStack.h"
#include "dockusage/DockUsagePreviewController.h"
#include "notch/GlobalHotKey.h"
#include "notch/IslandTabBarModel.h"
#include "notch/NotchPanel.h"
#include "infra/UserDefaults.h"
#include "notes/NotesStore.h"
#include "notes/NotesWindowModel.h"
#include "pelda/PeldaStore.h"
#include "settings/PrivacyPageModel.h"
#include "settings/RestoreHandover.h"
#include "settings/SettingsWindowModel.h"
#include "support/FakePasteboard.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"
#include "ui/Theme.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// The controller with its real stores (in this test process's own folders), a fake clipboard
// and keyboard, fake time, no hot keys and no panel on screen.
class NotchControllerTest : public ::testing::Test
{
protected:
    NotchControllerTest()
    {
        UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("pt"));
        engine.addImportPath(QStringLiteral("qrc:/"));
    }

    NotchController::Desktop desktop()
    {
        NotchController::Desktop fakes;
        fakes.pasteboard = &pasteboard;
        fakes.keys = &keys;
        fakes.programActive = [this] { return programActive; };
        fakes.registerHotKey = [](quint32, quint32, std::function<void()>) { return std::unique_ptr<GlobalHotKey>(); };
        fakes.activeWindow = [this] { return activeWindow; };
        fakes.activateWindow = [this](quint32 window) { activated.append(window); };
        fakes.showsPanel = false;
        return fakes;
    }

    QUrl file(const QString &name, const QByteArray &bytes = "conteúdo")
    {
        folder.write(name, bytes);
        return QUrl::fromLocalFile(folder.file(name));
    }

    IslandModel &model() { return controller.model(); }

    test::TempFolder folder;
    test::ManualScheduler scheduler;
    test::FakePasteboard pasteboard;
    test::FakeKeys keys;
    bool programActive = false;
    std::optional<quint32> activeWindow;
    QList<quint32> activated;
    QQmlEngine engine;
    NotchController controller{engine, scheduler, desktop()};
};

TEST_F(NotchControllerTest, OnlyTheLastCommandBeforeStartRuns)
{
    controller.handle(*PeldaCommand::parse(QUrl(QStringLiteral("rodudovirer://open/notes"))));
    controller.handle(*PeldaCommand::parse(QUrl(QStringLiteral("rodudovirer://search?q=%20invoice%20"))));
    EXPECT_FALSE(model().expanded());
    controller.start();
    EXPECT_TRUE(model().expanded());
    EXPECT_EQ(model().section(), IslandSection::Search);
    EXPECT_EQ(model().searchSeed, QStringLiteral("invoice"));
    EXPECT_EQ(model().searchFocusToken(), 1);
}

TEST_F(NotchControllerTest, TheSearchKeyOpensSearchAndClosingItHandsTheKeyboardBack)
{
    controller.start();
    activeWindow = 0x3a00007;
    controller.focusSearch();
    EXPECT_TRUE(model().expanded());
    EXPECT_EQ(model().section(), IslandSection::Search);
    EXPECT_TRUE(activated.isEmpty());

    activeWindow = 0x4c00002;
    controller.focusSearch();
    EXPECT_FALSE(model().expanded());
    EXPECT_EQ(activated, QList<quint32>{0x3a00007});
}

TEST_F(NotchControllerTest, TheSearchKeyAsksForNoWindowBackWhenItHasNoneToGoBackTo)
{
    controller.start();
    // Nothing was active when the key opened search.
    controller.focusSearch();
    controller.focusSearch();
    EXPECT_FALSE(model().expanded());

    // The island was closed another way in between: the window noted then is stale.
    activeWindow = 0x3a00007;
    controller.focusSearch();
    model().setExpanded(false);
    activeWindow.reset();
    model().setSection(IslandSection::Search);
    model().setExpanded(true);
    controller.focusSearch();
    EXPECT_FALSE(model().expanded());
    EXPECT_TRUE(activated.isEmpty());
}

QQuickWindow *openWindowTitled(const QString &title)
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->title() == title && window->isVisible())
            return qobject_cast<QQuickWindow *>(window);
    }
    return nullptr;
}

TEST_F(NotchControllerTest, TheClipboardTabOpensItsWindowAndAReopenLeavesAShownWindowAlone)
{
    controller.start();
    ASSERT_TRUE(model().onOpenClipboard);
    model().onOpenClipboard();
    model().onOpenClipboard();
    QQuickWindow *window = openWindowTitled(QStringLiteral("Clipboard"));
    ASSERT_TRUE(window);
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);

    controller.reopen();
    EXPECT_FALSE(model().expanded());

    window->close();
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 0);
    controller.reopen();
    EXPECT_TRUE(model().expanded());
    EXPECT_EQ(model().section(), IslandSection::Home);
}

TEST_F(NotchControllerTest, TheSettingsUsageRowOpensTheUsageWindowThatStaysOpenWhenItCloses)
{
    controller.start();
    IslandTabBarModel tabBar;
    tabBar.setIsland(&model());
    tabBar.openSettings();
    QQuickWindow *settings = openWindowTitled(QStringLiteral("Configurações"));
    ASSERT_TRUE(settings);
    settings->findChild<SettingsWindowModel *>()->openUsage();
    QQuickWindow *usage = openWindowTitled(QStringLiteral("Consumo no Dock"));
    ASSERT_TRUE(usage);
    DockUsagePreviewController *usageController = DockUsagePreviewController::sharedIfMade();
    ASSERT_TRUE(usageController);
    EXPECT_FALSE(usageController->standalone());
    EXPECT_TRUE(usageController->model().visible());
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 2);
    usage->close();
    EXPECT_FALSE(usageController->model().visible());
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    settings->close();
    delete usageController;
}

struct RestoreOutcomeCase
{
    const char *name;
    RestoreHandover handover;
    const char *notice;
};

class RestartedByARestore : public NotchControllerTest, public ::testing::WithParamInterface<RestoreOutcomeCase>
{
};

TEST_P(RestartedByARestore, SaysHowItEndedOnTheIslandAndOnThePrivacyPageWhenItWasOpen)
{
    controller.start();

    controller.showRestoreOutcome(GetParam().handover);

    ASSERT_TRUE(model().toast().has_value());
    EXPECT_EQ(model().toast()->text, QString::fromUtf8(GetParam().notice));
    QQuickWindow *settings = openWindowTitled(QStringLiteral("Configurações"));
    ASSERT_EQ(settings != nullptr, GetParam().handover.settingsOpen);
    if (!settings)
        return;
    auto *window = settings->findChild<SettingsWindowModel *>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->section(), QStringLiteral("privacy"));
    EXPECT_EQ(window->privacy()->vaultStatus(), QString::fromUtf8(GetParam().notice));
    EXPECT_EQ(window->privacy()->vaultFailed(), !GetParam().handover.restored);
    // The page reads the controller's stores: it must be gone before they are.
    const QPointer<QQuickWindow> closing(settings);
    settings->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RestartedByARestore,
    ::testing::Values(RestoreOutcomeCase{"RestoredFromTheOpenPage", {true, true}, "Backup restaurado"},
                      RestoreOutcomeCase{"RestoredAfterTheWindowClosed", {true, false}, "Backup restaurado"},
                      RestoreOutcomeCase{"FailedPartWayFromTheOpenPage", {false, true}, "Falha ao restaurar"}),
    [](const ::testing::TestParamInfo<RestoreOutcomeCase> &info) { return std::string(info.param.name); });

TEST_F(NotchControllerTest, TheIslandsSettingsButtonAndCtrlCommaInAnotherWindowOpenOneSettingsWindow)
{
    controller.start();
    IslandTabBarModel tabBar;
    tabBar.setIsland(&model());
    tabBar.openSettings();
    QQuickWindow *settings = openWindowTitled(QStringLiteral("Configurações"));
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->findChild<SettingsWindowModel *>());
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    settings->close();
    ASSERT_EQ(ActivationPolicyCoordinator::count(), 0);

    model().onOpenClipboard();
    QQuickWindow *clipboard = openWindowTitled(QStringLiteral("Clipboard"));
    ASSERT_TRUE(clipboard);
    clipboard->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(clipboard));
    QTest::keyClick(clipboard, Qt::Key_Comma, Qt::ControlModifier);
    settings = openWindowTitled(QStringLiteral("Configurações"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 2);

    // Ctrl+, in the settings window only fronts it.
    settings->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings));
    QTest::keyClick(settings, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 2);

    settings->close();
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    clipboard->close();
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 0);
}

TEST_F(NotchControllerTest, TheNotesTabOpensItsWindowAtTheNoteAndLeavesTheIslandOpen)
{
    controller.start();
    controller.openIsland(IslandSection::Notes);
    ASSERT_TRUE(model().expanded());
    const NoteItem asked = controller.notesStore().create(QStringLiteral("Geral"));
    ASSERT_TRUE(model().onOpenNotes);
    model().onOpenNotes(asked.id);
    model().onOpenNotes(asked.id);
    QQuickWindow *window = openWindowTitled(QStringLiteral("Notas"));
    ASSERT_TRUE(window);
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    EXPECT_TRUE(model().expanded());
    auto *notes = window->findChild<NotesWindowModel *>();
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->selected(), asked.id);

    // The quick-note key's new note is selected in the open window.
    controller.makeNote(QStringLiteral("rápida"));
    EXPECT_EQ(notes->selected(), controller.notesStore().notes().first().id);
    EXPECT_NE(notes->selected(), asked.id);

    window->close();
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 0);
}

TEST_F(NotchControllerTest, TheScreenshotsTabOpensTheHubAndLeavesTheIslandOnItsSection)
{
    controller.start();
    controller.openIsland(IslandSection::Screenshots);
    ASSERT_TRUE(model().expanded());
    ASSERT_TRUE(model().onOpenScreenshots);
    model().onOpenScreenshots();
    model().onOpenScreenshots();
    QQuickWindow *window = openWindowTitled(QStringLiteral("Capturas"));
    ASSERT_TRUE(window);
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    EXPECT_TRUE(model().expanded());
    EXPECT_EQ(model().section(), IslandSection::Screenshots);

    window->close();
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 0);
    EXPECT_FALSE(openWindowTitled(QStringLiteral("Capturas")));
}

TEST_F(NotchControllerTest, ADropWithOneFailureSwallowsThenCollapsesWithTheWarningToast)
{
    controller.start();
    controller.handleDragEnter();
    EXPECT_TRUE(model().expanded());
    EXPECT_EQ(model().section(), IslandSection::Pelda);
    EXPECT_TRUE(model().dropActive());

    const QList<QUrl> urls{file(QStringLiteral("a.txt")), QUrl::fromLocalFile(folder.file(QStringLiteral("missing.txt"))),
                           file(QStringLiteral("b.pdf"))};
    EXPECT_TRUE(controller.handleDropFiles(urls));
    ASSERT_TRUE(model().peldaDropResult());
    EXPECT_EQ(model().peldaDropResult()->stored, 2);
    EXPECT_EQ(model().peldaDropResult()->failed, 1);
    EXPECT_TRUE(model().peldaEating());
    EXPECT_EQ(controller.peldaStore().items().size(), 2);

    scheduler.advance(0.51);
    EXPECT_TRUE(model().peldaEating());
    EXPECT_TRUE(model().expanded());
    scheduler.advance(0.01);
    EXPECT_FALSE(model().peldaEating());
    EXPECT_FALSE(model().expanded());
    ASSERT_TRUE(model().toast());
    EXPECT_EQ(model().toast()->text, QStringLiteral("2 salvos · 1 falhas"));
    EXPECT_EQ(model().toast()->icon, QStringLiteral("exclamationmark.triangle"));
    EXPECT_EQ(model().toast()->tint, Theme::magenta());
}

TEST_F(NotchControllerTest, ADropThatStoresNothingKeepsTheIslandOpenWithoutAToast)
{
    controller.start();
    controller.handleDragEnter();
    EXPECT_FALSE(controller.handleDropFiles({QUrl::fromLocalFile(folder.file(QStringLiteral("missing.txt")))}));
    scheduler.advance(1);
    EXPECT_TRUE(model().expanded());
    EXPECT_EQ(model().section(), IslandSection::Pelda);
    EXPECT_FALSE(model().toast());
    EXPECT_EQ(model().peldaDropResult()->stored, 0);
    EXPECT_EQ(model().peldaDropResult()->failed, 1);
}

TEST_F(NotchControllerTest, HoverKeepsTheIslandOpenUntilThePointerStaysAway)
{
    controller.start();
    controller.openIsland(IslandSection::Home);
    controller.handleEnter();
    controller.handleExit();
    scheduler.advance(0.1);
    controller.handleEnter();
    scheduler.advance(0.5);
    EXPECT_TRUE(model().expanded());

    model().setPinned(true);
    controller.handleExit();
    scheduler.advance(0.5);
    EXPECT_TRUE(model().expanded());

    model().setPinned(false);
    scheduler.advance(0.19);
    EXPECT_TRUE(model().expanded());
    scheduler.advance(0.01);
    EXPECT_FALSE(model().expanded());
}

struct OpeningCommandCase
{
    const char *name;
    // Asks the started controller to open the island.
    void (*open)(NotchController &);
    IslandSection section;
};

class AnOpeningCommand : public NotchControllerTest, public ::testing::WithParamInterface<OpeningCommandCase>
{
};

// The pointer has just left the open island, whose collapse is still to come, when a link or the
// search key asks for the island: it stays open on what was asked for.
TEST_P(AnOpeningCommand, RightAfterThePointerLeavesKeepsTheIslandOpen)
{
    controller.start();
    controller.openIsland(IslandSection::Home);
    controller.handleEnter();
    controller.handleExit();
    scheduler.advance(NotchController::collapseDelay / 2);

    GetParam().open(controller);
    scheduler.advance(NotchController::collapseDelay * 5);

    EXPECT_TRUE(model().expanded());
    EXPECT_EQ(model().section(), GetParam().section);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, AnOpeningCommand,
    ::testing::Values(
        OpeningCommandCase{"PortsLink",
                           [](NotchController &c) { c.handle(*PeldaCommand::parse(QUrl(QStringLiteral("rodudovirer://open/ports")))); },
                           IslandSection::Ports},
        OpeningCommandCase{"SearchLink",
                           [](NotchController &c) { c.handle(*PeldaCommand::parse(QUrl(QStringLiteral("rodudovirer://search?q=fatura")))); },
                           IslandSection::Search},
        OpeningCommandCase{"SearchKey", [](NotchController &c) { c.focusSearch(); }, IslandSection::Search}),
    [](const ::testing::TestParamInfo<OpeningCommandCase> &info) { return std::string(info.param.name); });

TEST_F(NotchControllerTest, QuickPeldaStashesTheSelectionUnderItsFirstLine)
{
    controller.start();
    keys.onCopy = [this] { pasteboard.copyTextFromOutside(QStringLiteral("Relatório: Q3/2024 — final!\nsegunda linha")); };
    controller.quickPelda();
    scheduler.advance(1);
    ASSERT_EQ(controller.peldaStore().items().size(), 1);
    EXPECT_EQ(controller.peldaStore().items().at(0).fileName, QStringLiteral("Relatório Q32024 final.txt"));
    ASSERT_TRUE(model().toast());
    EXPECT_EQ(model().toast()->text, QStringLiteral("Na prateleira"));
    ASSERT_TRUE(model().toast()->peldaDrop);
    EXPECT_EQ(model().toast()->peldaDrop->stored, 1);

    keys.onCopy = nullptr;
    controller.quickPelda();
    scheduler.advance(1);
    ASSERT_TRUE(model().toast());
    EXPECT_EQ(model().toast()->text, QStringLiteral("Nada selecionado"));
    EXPECT_EQ(controller.peldaStore().items().size(), 1);
}

TEST_F(NotchControllerTest, QuickNoteMakesANoteInGeralFromTheSelection)
{
    controller.start();
    controller.notesStore().ensureLoaded();
    keys.onCopy = [this] { pasteboard.copyTextFromOutside(QStringLiteral("lembrar do relatório")); };
    controller.quickNote();
    scheduler.advance(1);
    ASSERT_EQ(controller.notesStore().notes().size(), 1);
    const NoteItem note = controller.notesStore().notes().at(0);
    EXPECT_EQ(note.effectiveFolder(), QStringLiteral("Geral"));
    EXPECT_EQ(note.text, QStringLiteral("lembrar do relatório"));
    EXPECT_EQ(controller.notesStore().focusNote(), note.id);
    EXPECT_EQ(model().toast()->text, QStringLiteral("Nota criada"));

    keys.hasXTest = false;
    controller.quickNote();
    EXPECT_EQ(controller.notesStore().notes().size(), 2);
    EXPECT_TRUE(controller.notesStore().notes().at(0).text.isEmpty());
}

// A crash or a power cut right after the quick-note key leaves no note or the whole note, never
// an empty one whose text is lost.
TEST_F(NotchControllerTest, AQuickNoteReachesTheDiskWithItsText)
{
    controller.start();
    NotesStore &notes = controller.notesStore();
    notes.ensureLoaded();
    controller.makeNote(QStringLiteral("lembrar do relatório"));
    const QString id = notes.notes().constFirst().id.toString(QUuid::WithoutBraces).toUpper();

    // The first state of the file that holds the note is what a crash then would leave.
    QJsonObject written;
    const auto holdsTheNote = [&] {
        QFile file(notes.indexPath());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        for (const QJsonValue &note : QJsonDocument::fromJson(file.readAll()).array()) {
            if (note.toObject().value(QStringLiteral("id")).toString() == id)
                written = note.toObject();
        }
        return !written.isEmpty();
    };
    ASSERT_TRUE(QTest::qWaitFor(holdsTheNote));
    EXPECT_EQ(written.value(QStringLiteral("text")).toString(), QStringLiteral("lembrar do relatório"));
}

TEST_F(NotchControllerTest, ThePasteKeyWhileThisProgramIsActiveOnlyFillsTheClipboard)
{
    controller.start();
    controller.pasteStack().push(QStringLiteral("primeiro"));
    programActive = true;
    controller.popPasteStack();
    scheduler.advance(0.1);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("primeiro"));
    EXPECT_TRUE(keys.posted.isEmpty());
}

// A change of the screen lays the island out again. The simulated notch stands in for what the
// new layout reads from the screen, so that the test sees the layout happen.
struct ScreenChangeCase
{
    const char *name;
    // The screen comes after the island started, as one plugged in later.
    bool addedAfterStart;
    // Its whole area changes, else only the part that panels leave free.
    bool wholeArea;
};

class ScreenChange : public NotchControllerTest, public ::testing::WithParamInterface<ScreenChangeCase>
{
protected:
    ~ScreenChange() override { qunsetenv("RODUDOVIRER_NOTCH"); }
};

TEST_P(ScreenChange, LaysTheIslandOutAgain)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    controller.start();
    if (GetParam().addedAfterStart) {
        QObject::disconnect(screen, nullptr, &controller, nullptr);
        Q_EMIT qApp->screenAdded(screen);
    }
    const QSizeF notch(300, 40);
    ASSERT_NE(model().collapsedSize(), notch);

    qputenv("RODUDOVIRER_NOTCH", "300x40");
    if (GetParam().wholeArea)
        Q_EMIT screen->geometryChanged(screen->geometry());
    else
        Q_EMIT screen->availableGeometryChanged(screen->availableGeometry());
    EXPECT_EQ(model().collapsedSize(), notch);
}

INSTANTIATE_TEST_SUITE_P(Changes, ScreenChange,
                         ::testing::Values(ScreenChangeCase{"ScreenArea", false, true},
                                           ScreenChangeCase{"AvailableArea", false, false},
                                           ScreenChangeCase{"AddedScreensArea", true, true},
                                           ScreenChangeCase{"AddedScreensAvailableArea", true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(NotchControllerTest, PanicAndTheScreenLockHideTheIslandUntilUnlock)
{
    controller.start();
    controller.openIsland(IslandSection::Clipboard);
    controller.panic();
    EXPECT_FALSE(model().expanded());
    EXPECT_TRUE(model().discreet());
    EXPECT_EQ(model().toast()->text, QStringLiteral("Modo privado"));
    controller.screenUnlocked();
    EXPECT_FALSE(model().discreet());
    controller.openIsland(IslandSection::Home);
    controller.screenLocked();
    EXPECT_FALSE(model().expanded());
    EXPECT_TRUE(model().discreet());
}

TEST_F(NotchControllerTest, TheMuteKeyWithoutAMuteControlSaysSo)
{
    controller.start();
    controller.toggleMicMute();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model().toast().has_value(); }));
    EXPECT_EQ(model().toast()->text, QStringLiteral("Sem controle de mudo"));
}

// What the clipboard keeps is read only as the services start (on screen, after the first frame),
// and it is read by then: a link or hot key finds it.
TEST_F(NotchControllerTest, TheClipboardHistoriesAreReadWhenTheServicesStart)
{
    const auto readsFinished = [] {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    };
    readsFinished();
    EXPECT_FALSE(controller.clipboardStore().loaded());
    EXPECT_FALSE(model().snippetStore().loaded());

    controller.start();
    readsFinished();
    EXPECT_TRUE(controller.clipboardStore().loaded());
    EXPECT_TRUE(model().snippetStore().loaded());
}

NotchPanel *islandPanel()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *panel = qobject_cast<NotchPanel *>(window))
            return panel;
    }
    return nullptr;
}

// The island's view starts loading while the stores are made; the panel still holds it, whole,
// the moment the controller has started, not some frames later.
TEST_F(NotchControllerTest, OnScreenThePanelHoldsTheIslandOnceStarted)
{
    NotchController::Desktop onScreen = desktop();
    onScreen.showsPanel = true;
    NotchController shown(engine, scheduler, onScreen);
    shown.start();

    NotchPanel *panel = islandPanel();
    ASSERT_TRUE(panel);
    QQuickItem *island = nullptr;
    for (QQuickItem *content : panel->contentItem()->childItems())
        island = island ? island : content->findChild<QQuickItem *>(QStringLiteral("islandView"));
    ASSERT_TRUE(island);
    EXPECT_TRUE(island->findChild<QQuickItem *>(QStringLiteral("islandShape")));
}

// On screen, nothing behind the island starts before its first frame; a link that came earlier
// runs once everything has.
TEST_F(NotchControllerTest, OnScreenTheServicesStartAfterThePanelsFirstFrame)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    NotchController::Desktop onScreen = desktop();
    onScreen.showsPanel = true;
    NotchController shown(engine, scheduler, onScreen);
    int firstFrames = 0;
    QObject::connect(&shown, &NotchController::firstFrameShown, [&] { ++firstFrames; });
    shown.handle(*PeldaCommand::parse(QUrl(QStringLiteral("rodudovirer://open/notes"))));

    shown.start();
    EXPECT_FALSE(shown.started());
    EXPECT_EQ(firstFrames, 0);
    EXPECT_FALSE(shown.model().expanded());
    NotchPanel *panel = islandPanel();
    ASSERT_TRUE(panel);
    QSignalSpy frames(panel, &QQuickWindow::frameSwapped);

    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.started(); }, 60000));
    EXPECT_GE(frames.count(), 1);
    EXPECT_EQ(firstFrames, 1);
    EXPECT_TRUE(shown.model().expanded());
    EXPECT_EQ(shown.model().section(), IslandSection::Notes);
}

} // namespace
