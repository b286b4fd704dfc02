/*
 * Checks what a launch opens, the introduction or the island, and how one hands over to the other.
 * The parameterised rows feed a switch, a stored answer, the program folder's contents and keyring
 * items to one static decision and compare its result. The later tests share a fixture that joins
 * a real NotchController to an OnboardingController over fakes, then open and close windows and
 * let the event loop run before reading the outcome. Preferences and the
 * ActivationPolicyCoordinator count are reached through static calls, so the tests compare that
 * count with a value taken at their start.
 */
#include "app/AppDelegate.h"

#include "ui/ActivationPolicyCoordinator.h"
#include "clipboard/FakeKeys.h"
#include "infra/AppPaths.h"
#include "infra/UserDefaults.h"
#include "notch/GlobalHotKey.h"
#include "notch/NotchController.h"
#include "onboarding/OnboardingController.h"
#include "platform/A11ySettings.h"
#include "settings/SettingsWindowModel.h"
#include "storage/KeychainKeyStore.h"
#include "support/FakeKeyring.h"
#include "support/FakePasteboard.h"
#include "support/FakePermissions.h"
#include "support/ManualScheduler.h"
#include "whatsnew/WhatsNewController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <optional>

// Refers to the statically linked QML plugin so that the linker keeps it and the engine can find
// its types.
Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

struct ChoiceCase
{
    const char *name;
    bool switchSet;
    // Empty means the preference is never written, which is a different input from a stored false.
    std::optional<bool> onboarded;
    // What the program folder holds: files, or empty folders where the name ends in "/".
    QStringList present;
    // The program's keys in the keyring.
    QList<KeychainKeyStore::Identity> keys;
    bool opensIntroduction;
    // GoogleTest finds this friend by argument lookup and prints the row's name instead of its raw
    // bytes.
    friend void PrintTo(const ChoiceCase &c, std::ostream *os) { *os << c.name; }
};

class LaunchChoice : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(LaunchChoice, OpensTheIntroductionUntilItWasFinishedOrWhenTheSwitchAsks)
{
    QProcessEnvironment environment;
    // With the switch off the variable is absent from the environment altogether.
    if (GetParam().switchSet)
        environment.insert(QStringLiteral("TESMAR_PELDA_ONBOARD"), QString());
    UserDefaults &defaults = UserDefaults::standard();
    if (GetParam().onboarded)
        defaults.setValue(QString::fromLatin1(OnboardingController::key), *GetParam().onboarded);
    const QString programFolder = paths::programFolder();
    for (const QString &entry : GetParam().present) {
        const QString path = programFolder + QLatin1Char('/') + entry;
        // A trailing slash asks for the folder alone, so "Notes/" leaves an empty folder where
        // "Notes/notes.json" leaves a file.
        if (entry.endsWith(QLatin1Char('/'))) {
            ASSERT_TRUE(QDir().mkpath(path));
            continue;
        }
        // Opening a file for writing does not create its parent folders, so
        // "Clipboard/images/x.png" needs Clipboard/images made first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The same two bytes go into every file, pictures and PDFs included, so the rows differ by
        // path and not by content. The file is closed at the end of each pass, before the decision
        // looks at the folder.
        file.write("[]");
    }
    test::FakeKeyring keyring;
    // The key bytes are filler; a row varies only which service and account pairs exist.
    for (const KeychainKeyStore::Identity &key : GetParam().keys)
        keyring.stored.insert({key.service, key.account}, QByteArray(32, 'k'));
    EXPECT_EQ(AppDelegate::opensIntroduction(environment, defaults, programFolder, keyring.items()),
              GetParam().opensIntroduction);
}

// Two pairs of rows show the precedence. A stored false alone opens the introduction, but the same
// false beside Notes/notes.json does not. A file and a key together would keep it closed, yet with
// the switch set the last row still expects it to open.
INSTANTIATE_TEST_SUITE_P(
    Launches, LaunchChoice,
    ::testing::Values(
        ChoiceCase{"NothingStored", false, std::nullopt, {}, {}, true},
        ChoiceCase{"StoredFalse", false, false, {}, {}, true},
        ChoiceCase{"Onboarded", false, true, {}, {}, false},
        ChoiceCase{"SwitchOnAnOnboardedMachine", true, true, {}, {}, true},
        // The preferences were lost (a damaged file set aside, or deleted): the user's data says
        // this is no first run.
        ChoiceCase{"PreferencesLostBesideTheUsersClips", false, std::nullopt, {QStringLiteral("Clipboard/items.json")}, {}, false},
        ChoiceCase{"PreferencesLostBesideAClipsPicture", false, std::nullopt,
                   {QStringLiteral("Clipboard/images/6F1C2E4A-0B7D-4C1E-9A3F-2D5B8E7C1A90.png")}, {}, false},
        ChoiceCase{"PreferencesLostBesideTheSnippets", false, std::nullopt, {QStringLiteral("Clipboard/snippets.json")}, {}, false},
        ChoiceCase{"PreferencesLostBesideAPeldaFile", false, std::nullopt,
                   {QStringLiteral("Pelda/0C9E5B3D-7A21-4F6B-8D4E-1B2A3C4D5E6F/report.pdf")}, {}, false},
        ChoiceCase{"PreferencesLostBesideAHiddenPeldaFile", false, std::nullopt, {QStringLiteral("Pelda/.stack/a.png")}, {}, false},
        ChoiceCase{"NotFinishedBesideTheUsersNotes", false, false, {QStringLiteral("Notes/notes.json")}, {}, false},
        // The program folder was lost with the preferences; the keys its stores sealed with remain.
        ChoiceCase{"OnlyTheClipboardsKey", false, std::nullopt, {}, {KeychainKeyStore::clipboardKey()}, false},
        ChoiceCase{"OnlyTheNotesKey", false, std::nullopt, {}, {KeychainKeyStore::notesKey()}, false},
        // What a launch leaves by itself, before the introduction finished, and what the user or
        // another program puts in the program folder are nothing the stores kept.
        ChoiceCase{"OnlyTheCrashLogOfAnEarlierLaunch", false, std::nullopt,
                   {QStringLiteral("Diagnostics/last-crash.txt")}, {}, true},
        ChoiceCase{"OnlyEmptyFolders", false, std::nullopt,
                   {QStringLiteral("Clipboard/images/"), QStringLiteral("Notes/"), QStringLiteral("Pelda/")}, {}, true},
        ChoiceCase{"OnlyACalendar", false, std::nullopt, {QStringLiteral("Calendars/work.ics")}, {}, true},
        ChoiceCase{"OnlyAStrangersFile", false, std::nullopt, {QStringLiteral("Sync/.stfolder/marker")}, {}, true},
        ChoiceCase{"SwitchBesideTheUsersFiles", true, std::nullopt, {QStringLiteral("Pelda/items.json")},
                   {KeychainKeyStore::snippetsKey()}, true}),
    [](const auto &info) { return std::string(info.param.name); });

// The notch controller with its real stores, fake desktop and time and no panel, and the
// introduction over fake permissions.
class FirstRunTest : public ::testing::Test
{
protected:
    // The members below are initialised before this body runs, so both controllers already exist
    // when the language and the import path are set. The tests ask for their windows after that.
    FirstRunTest()
    {
        UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("pt"));
        engine.addImportPath(QStringLiteral("qrc:/"));
    }

    NotchController::Desktop desktop()
    {
        NotchController::Desktop fakes;
        fakes.pasteboard = &pasteboard;
        fakes.keys = &keys;
        fakes.programActive = [] { return false; };
        // An empty pointer stands for the hot key, so nothing is registered with the system.
        fakes.registerHotKey = [](quint32, quint32, std::function<void()>) { return std::unique_ptr<GlobalHotKey>(); };
        fakes.activeWindow = [] { return std::nullopt; };
        fakes.activateWindow = [](quint32) {};
        fakes.showsPanel = false;
        return fakes;
    }

    // The null check comes first because both waits need a window. Exposure is awaited before
    // polish, so a true result means the window is on screen with its pending item layout done.
    static bool exposed(QQuickWindow *window)
    {
        return window && QTest::qWaitForWindowExposed(window) && QQuickTest::qWaitForPolish(window);
    }

    // Declaration order matters from here on. The notch is built from the engine, the scheduler
    // and desktop(), which hands out the addresses of the pasteboard and the keys, and the
    // introduction takes the engine and a11y. Members are destroyed in reverse, so both
    // controllers go before what they refer to.
    test::ManualScheduler scheduler;
    test::FakePasteboard pasteboard;
    test::FakeKeys keys;
    test::FakePermissions::Shared shared;
    A11ySettings a11y;
    QQmlEngine engine;
    NotchController notch{engine, scheduler, desktop()};
    // The permissions come from a factory, and each call builds a new fake over the fixture's one
    // `shared` object.
    OnboardingController onboarding{engine,
                                    {},
                                    nullptr,
                                    {[this] { return std::make_unique<test::FakePermissions>(shared); },
                                     &UserDefaults::standard(), &a11y}};
};

// The sibling-app bridge and the Dock badges: after the island's first frame when the island starts
// now, at once when the introduction comes first, so the sibling app sees the program during it.
class FirstRunServices : public FirstRunTest, public ::testing::WithParamInterface<bool>
{
};

// With true, the counter stays 0 until the first frame and is 1 after two signals. With false, it
// is 1 at once and the signals add nothing.
TEST_P(FirstRunServices, StartOnceBeforeTheIntroductionOrAfterTheIslandsFirstFrame)
{
    const bool islandStartsNow = GetParam();
    int starts = 0;
    // Declared after the counter, so it is destroyed before the variable that the callback refers
    // to.
    QObject context;
    AppDelegate::startWithTheIsland(notch, islandStartsNow, &context, [&] { ++starts; });
    EXPECT_EQ(starts, islandStartsNow ? 0 : 1);
    // Emitted by hand, and twice, so that a callback still connected after its first run would
    // bring the count to 2.
    Q_EMIT notch.firstFrameShown();
    Q_EMIT notch.firstFrameShown();
    EXPECT_EQ(starts, 1);
}

INSTANTIATE_TEST_SUITE_P(Launches, FirstRunServices, ::testing::Bool(),
                         [](const auto &info) { return std::string(info.param ? "IslandStartsNow" : "IntroductionFirst"); });

TEST_F(FirstRunTest, ClosingTheIntroductionStartsTheIslandOnceWithTheLinkThatCameMeanwhile)
{
    UserDefaults &defaults = UserDefaults::standard();
    // The count belongs to the whole process, so only differences from this value are checked.
    const int before = ActivationPolicyCoordinator::count();
    AppDelegate::showFirstRun(onboarding, &notch, defaults);
    ASSERT_TRUE(exposed(onboarding.window()));
    EXPECT_EQ(ActivationPolicyCoordinator::count(), before + 1);
    // The link arrives while the introduction is open. It must not start the island, but it must
    // be kept, since the Notes section checked after the close comes from it.
    notch.handle(*PeldaCommand::parse(QUrl(QStringLiteral("rodudovirer://open/notes"))));
    EXPECT_FALSE(notch.started());

    onboarding.window()->close();
    // Lets the event loop run until the controller has let go of its window; the results of
    // closing are read only after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !onboarding.window(); }));
    EXPECT_TRUE(notch.started());
    EXPECT_TRUE(notch.model().expanded());
    EXPECT_EQ(notch.model().section(), IslandSection::Notes);
    EXPECT_EQ(defaults.value(QString::fromLatin1(WhatsNewController::lastVersionKey)).toString(),
              NotchController::appVersion());
    EXPECT_EQ(ActivationPolicyCoordinator::count(), before);
    // The next launch goes straight to the island.
    EXPECT_FALSE(AppDelegate::opensIntroduction(QProcessEnvironment(), defaults, paths::programFolder(),
                                                test::FakeKeyring().items()));
    EXPECT_FALSE(notch.whatsNewWindow());

    // A second close notice starts nothing more.
    defaults.remove(QString::fromLatin1(WhatsNewController::lastVersionKey));
    // The version was removed first to make a repeat visible: finishing a second time would write
    // it again.
    onboarding.windowWillClose();
    EXPECT_TRUE(defaults.value(QString::fromLatin1(WhatsNewController::lastVersionKey)).isUndefined());
}

// Follows the count through two windows: one more for the settings, two more with the replay open,
// one after the replay closes and none after the settings close.
TEST_F(FirstRunTest, TheSettingsRowReplaysTheIntroductionOnceWithoutStartingAnything)
{
    UserDefaults &defaults = UserDefaults::standard();
    const int before = ActivationPolicyCoordinator::count();
    notch.openSettings();
    QQuickWindow *settings = nullptr;
    // The settings window is recognised by the SettingsWindowModel among its children, not by a
    // title that would change with the language.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto windows = QGuiApplication::topLevelWindows();
        for (QWindow *window : windows) {
            if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && quick->findChild<SettingsWindowModel *>())
                settings = quick;
        }
        return settings != nullptr;
    }));
    settings->findChild<SettingsWindowModel *>()->replayOnboarding();
    OnboardingController *replay = notch.onboardingReplay();
    ASSERT_TRUE(replay);
    QQuickWindow *window = replay->window();
    ASSERT_TRUE(exposed(window));
    EXPECT_EQ(ActivationPolicyCoordinator::count(), before + 2);

    // Asked again while open: the same window, not raised, not counted again.
    notch.replayOnboarding();
    EXPECT_EQ(notch.onboardingReplay(), replay);
    EXPECT_EQ(replay->window(), window);
    EXPECT_EQ(ActivationPolicyCoordinator::count(), before + 2);

    window->close();
    // Once this holds, `replay` and `window` must not be used again, as the notch has dropped the
    // controller they came from.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notch.onboardingReplay(); }));
    EXPECT_FALSE(notch.started());
    // Closing a first run records the version; closing a replay must leave it unwritten.
    EXPECT_TRUE(defaults.value(QString::fromLatin1(WhatsNewController::lastVersionKey)).isUndefined());
    EXPECT_EQ(ActivationPolicyCoordinator::count(), before + 1);
    settings->close();
    // Read with no wait in between, so the count has to drop as part of close() itself.
    EXPECT_EQ(ActivationPolicyCoordinator::count(), before);
}

// Two introductions are open at once, each with its own window. Closing the replay must leave the
// first run open and the island waiting; only closing the first run starts it.
TEST_F(FirstRunTest, AReplayDuringTheFirstRunFinishesOnItsOwn)
{
    UserDefaults &defaults = UserDefaults::standard();
    AppDelegate::showFirstRun(onboarding, &notch, defaults);
    ASSERT_TRUE(exposed(onboarding.window()));
    notch.replayOnboarding();
    ASSERT_TRUE(notch.onboardingReplay());
    ASSERT_TRUE(exposed(notch.onboardingReplay()->window()));
    EXPECT_NE(notch.onboardingReplay()->window(), onboarding.window());

    notch.onboardingReplay()->window()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notch.onboardingReplay(); }));
    EXPECT_FALSE(notch.started());
    EXPECT_TRUE(onboarding.window());

    onboarding.window()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !onboarding.window(); }));
    EXPECT_TRUE(notch.started());
}

} // namespace
