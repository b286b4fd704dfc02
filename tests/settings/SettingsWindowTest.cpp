#include "settings/SettingsWindowController.h"

#include "ui/ActivationPolicyCoordinator.h"
#include "automation/AutomationStore.h"
#include "diagnostics/CrashReporter.h"
#include "notch/InLanguage.h"
#include "pelda/DownloadsWatcher.h"
#include "recap/RecapRig.h"
#include "recap/RecapViewModel.h"
#include "ui/CompanionPlayer.h"
#include "updater/Updater.h"

#include "l10n/L10n.h"

#include "PendingCrashReport.h"
#include "support/FakeWorkspace.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// The settings window as the program opens it, offscreen, over empty stores and the standard
// preferences (the mascots read their switch there).
class SettingsWindowTest : public ::testing::Test, protected test::RecapRig
{
protected:
    SettingsWindowTest() { engine.addImportPath(QStringLiteral("qrc:/")); }
    ~SettingsWindowTest() override
    {
        if (controller.window())
            controller.window()->close();
    }

    SettingsWindowModel *makeModel(bool withStores = true)
    {
        const SettingsWindowModel::Stores stores =
            withStores ? SettingsWindowModel::Stores{automation, &clipboard, &pelda, &store, &focus}
                       : SettingsWindowModel::Stores{automation};
        return new SettingsWindowModel(
            stores,
            {UserDefaults::standard(), pasteboard, *updater, login(), std::nullopt,
             AboutPageModel::Dependencies{{QStringLiteral("https://tesmar.test/pelda"), QStringLiteral("hello@tesmar.test"),
                                           QStringLiteral("26")},
                                          workspace,
                                          QStringLiteral("1.0.0"),
                                          QStringLiteral("Debian GNU/Linux 12 (bookworm)")}},
            {{}, [this] { ++replays; }, [this] { ++whatsNewShown; }});
    }

    // The desktop's autostart as a fake: registering flips it unless the desktop refuses.
    SettingsWindowModel::LoginBackend login()
    {
        return {[this] { return loginOn; }, [this] {
                    if (!loginRefused)
                        loginOn = !loginOn;
                }};
    }

    // An updater over a feed whose fetches wait until the test answers them.
    void useFeed()
    {
        updater = std::make_unique<Updater>(Updater::Setup{
            UserDefaults::standard(), QUrl(QStringLiteral("https://feed.test/releases.json")), QStringLiteral("0.3.0"),
            [this](const QUrl &, UpdateController::FetchCompletion completion) {
                fetches.push_back(std::move(completion));
            },
            [](const updateFeed::Release &) {}, scheduler, folder.file(QStringLiteral("Updater"))});
    }

    QQuickWindow *shown(bool withStores = true)
    {
        controller.show([&] { return makeModel(withStores); });
        QQuickWindow *window = controller.window();
        if (window && QTest::qWaitForWindowExposed(window) && QQuickTest::qWaitForPolish(window))
            return window;
        return nullptr;
    }

    // Resizes the window and waits until the layout has followed.
    bool resize(QQuickWindow *window, int width)
    {
        window->setMinimumSize({0, 0});
        window->resize(width, 600);
        return QTest::qWaitFor([&] { return window->contentItem()->width() == width; })
            && QQuickTest::qWaitForPolish(window);
    }

    template <typename T = QQuickItem>
    T *item(const char *name) const
    {
        return controller.window()->findChild<T *>(QString::fromLatin1(name));
    }

    // The visible items under `root` in the drawn tree (a repeater's rows are no QObject children).
    static QList<QQuickItem *> shownItems(QQuickItem *root)
    {
        QList<QQuickItem *> found;
        for (QQuickItem *child : root->childItems()) {
            if (child->isVisible())
                found << child << shownItems(child);
        }
        return found;
    }

    QList<QQuickItem *> items(const char *name) const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *each : shownItems(controller.window()->contentItem())) {
            if (each->objectName() == QLatin1String(name))
                found << each;
        }
        return found;
    }

    void selectPage(const char *raw)
    {
        controller.model()->selectSection(QString::fromLatin1(raw));
        QQuickTest::qWaitForPolish(controller.window());
    }

    // The visible texts of the window.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (QQuickItem *each : shownItems(controller.window()->contentItem())) {
            if (const QVariant text = each->property("text"); text.metaType() == QMetaType::fromType<QString>())
                texts << text.toString();
        }
        return texts;
    }

    // Flips a switch as a click does.
    static void flip(QQuickItem *toggle)
    {
        auto *control = toggle->findChild<QQuickItem *>(QStringLiteral("settingsSwitch"));
        QMetaObject::invokeMethod(control, "toggle");
        QMetaObject::invokeMethod(control, "toggled");
    }

    AutomationStore automation{UserDefaults::standard()};
    bool loginOn = false;
    bool loginRefused = false;
    int replays = 0;
    int whatsNewShown = 0;
    test::FakeWorkspace workspace;
    std::unique_ptr<Updater> updater =
        std::make_unique<Updater>(Updater::Setup{UserDefaults::standard(), QUrl(), QString(), {}, {}, scheduler, {}});
    std::vector<UpdateController::FetchCompletion> fetches;
    QQmlEngine engine;
    SettingsWindowController controller{engine, {}, nullptr};
};

struct SizeCase
{
    const char *name;
    std::optional<QSize> available;
    QSize window;
};

class SettingsWindowSizeTest : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(SettingsWindowSizeTest, TheWindowKeeps48PointsOfTheScreenUpToItsLargestSize)
{
    EXPECT_EQ(SettingsWindowController::windowSize(GetParam().available), GetParam().window);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsWindowSizeTest,
                         ::testing::Values(SizeCase{"Small", QSize(1000, 700), QSize(952, 652)},
                                           SizeCase{"Large", QSize(1440, 900), QSize(980, 740)},
                                           SizeCase{"NoScreen", std::nullopt, QSize(980, 740)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsWindowTest, ASecondOpenFrontsTheWindowAndClosingCountsItOut)
{
    test::InLanguage portuguese("pt");
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->title(), QStringLiteral("Configurações"));
    EXPECT_EQ(window->minimumSize(), SettingsWindowController::minimumSize + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    controller.show([&] { return makeModel(); });
    EXPECT_EQ(controller.window(), window);
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    window->close();
    EXPECT_FALSE(controller.window());
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 0);
}

TEST_F(SettingsWindowTest, BelowTheRegularWidthTheSidebarKeepsOnlyItsSymbols)
{
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    auto *sidebar = item("settingsSidebar");
    ASSERT_TRUE(sidebar);

    ASSERT_TRUE(resize(window, 819));
    EXPECT_EQ(sidebar->width(), 76);
    EXPECT_FALSE(item("brandText")->isVisible());
    EXPECT_TRUE(items("groupLabel").isEmpty());
    EXPECT_FALSE(item("sidebarFooter")->isVisible());
    EXPECT_FALSE(item("quitText")->isVisible());
    EXPECT_TRUE(items("navText").isEmpty());

    ASSERT_TRUE(resize(window, 820));
    EXPECT_EQ(sidebar->width(), 226);
    EXPECT_TRUE(item("brandText")->isVisible());
    EXPECT_EQ(items("groupLabel").size(), 2);
    EXPECT_TRUE(item("sidebarFooter")->isVisible());
    EXPECT_TRUE(item("quitText")->isVisible());
    EXPECT_EQ(items("navText").size(), 6);
}

TEST_F(SettingsWindowTest, InEnglishTheSidebarAndHeaderReadTheirEnglishTexts)
{
    test::InLanguage english("en");
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    ASSERT_TRUE(resize(window, 980));
    QStringList texts;
    for (QQuickItem *each : shownItems(window->contentItem())) {
        if (each->property("text").isValid())
            texts << each->property("text").toString();
    }
    for (const char *expected : {"YOUR RHYTHM", "YOUR SPACE", "Your Pelda", "Quit Tesmar Pelda", "MAKE IT YOURS"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
}

TEST_F(SettingsWindowTest, ARowClickShowsItsPageAtTheTopAndFocusesTheHeading)
{
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto *scroller = item("pageScroller");
    scroller->setProperty("contentY", 200);
    auto *row = items("navRow-automation").value(0);
    ASSERT_TRUE(row);
    QMetaObject::invokeMethod(row, "clicked");
    QQuickTest::qWaitForPolish(window);
    EXPECT_EQ(controller.model()->section(), QStringLiteral("automation"));
    EXPECT_EQ(item("pageTitle")->property("text").toString(), controller.model()->page().value("title").toString());
    EXPECT_EQ(scroller->property("contentY").toDouble(), 0);
    EXPECT_TRUE(item("pageTitle")->hasActiveFocus());
}

struct LockScreenNoteCase
{
    const char *language;
    const char *note;
};

class SettingsLockScreenNote : public SettingsWindowTest, public ::testing::WithParamInterface<LockScreenNoteCase>
{
};

// No desktop lets the card show over its locked screen: the switch, on by default, is shown off and
// out of reach, and a quiet note under it says why; no error is raised.
TEST_P(SettingsLockScreenNote, TheSwitchIsOutOfReachWithAQuietNote)
{
    test::InLanguage language(GetParam().language);
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    window->resize(window->width(), 1000);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    EXPECT_TRUE(controller.model()->lockScreenMusic());
    EXPECT_FALSE(item("lockScreenNotice")->isVisible());
    auto *note = item("lockScreenFootnote");
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->property("text").toString(), QString::fromUtf8(GetParam().note));

    auto *row = item("lockScreenToggle");
    auto *toggle = row->findChild<QQuickItem *>(QStringLiteral("settingsSwitch"));
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_FALSE(toggle->property("checked").toBool());
    const QPointF centre = toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2));
    ASSERT_TRUE(QRectF(QPointF(), window->size()).contains(centre));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller.model()->lockScreenMusic());
    EXPECT_FALSE(toggle->property("checked").toBool());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SettingsLockScreenNote,
    ::testing::Values(LockScreenNoteCase{"pt", "O player da tela bloqueada não está disponível neste sistema."},
                      LockScreenNoteCase{"en", "The Lock Screen player is unavailable on this system."}),
    [](const ::testing::TestParamInfo<LockScreenNoteCase> &info) { return std::string(info.param.language); });

TEST_F(SettingsWindowTest, TheAutomationPageHasThreeSwitchesEachWritingItsKey)
{
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    selectPage("automation");
    QDir().mkpath(folder.file(QStringLiteral("Downloads")));
    DownloadsWatcher downloads(pelda, automation, scheduler, folder.file(QStringLiteral("Downloads")));
    downloads.start();
    ASSERT_FALSE(downloads.isWatching());

    const QList<QQuickItem *> switches = items("settingsSwitch");
    ASSERT_EQ(switches.size(), 3);
    const char *keys[] = {AutomationStore::hideSensitiveKey, AutomationStore::ocrShotsKey, AutomationStore::pdfPeldaKey};
    for (int i = 0; i < 3; ++i) {
        const bool before = switches[i]->property("checked").toBool();
        QMetaObject::invokeMethod(switches[i], "toggle");
        QMetaObject::invokeMethod(switches[i], "toggled");
        EXPECT_EQ(UserDefaults::standard().value(QString::fromLatin1(keys[i])), QJsonValue(!before)) << keys[i];
    }
    EXPECT_TRUE(downloads.isWatching());
}

struct PrivacyPageCase
{
    const char *name;
    const char *language;
    bool crashed;
    QStringList texts;
};

class PrivacyPageView : public SettingsWindowTest, public ::testing::WithParamInterface<PrivacyPageCase>
{
protected:
    ~PrivacyPageView() override { CrashReporter::discardPending(); }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (QQuickItem *each : shownItems(controller.window()->contentItem())) {
            if (each->property("text").isValid())
                texts << each->property("text").toString();
        }
        return texts;
    }
};

TEST_P(PrivacyPageView, ShowsTheCardOnlyAfterACrashTheSwitchesAndTheInventory)
{
    test::InLanguage language(GetParam().language);
    if (GetParam().crashed) {
        ASSERT_TRUE(test::takeUpCrashOfThePreviousRun("SIGSEGV at 0x0"));
    }
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    selectPage("privacy");

    ASSERT_TRUE(QTest::qWaitFor([&] { return !items("inventoryLine").isEmpty(); }));
    EXPECT_EQ(items("crashCard").size(), GetParam().crashed ? 1 : 0);
    EXPECT_EQ(items("settingsSwitch").size(), 3);
    const QStringList texts = shownTexts();
    for (const QString &expected : GetParam().texts)
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    // The report itself is never on the page.
    for (const QString &text : texts)
        EXPECT_FALSE(text.contains(QLatin1String("SIGSEGV"))) << text.toStdString();
    for (const char *row : {"backupRow", "restoreRow", "eraseRow"})
        EXPECT_TRUE(items(row).value(0) && items(row).value(0)->isEnabled()) << row;
    // The restore row's explanation stays on one line of its row.
    QQuickItem *restore = items("restoreRow").value(0);
    ASSERT_TRUE(restore);
    const QString detail = restore->property("detail").toString();
    const QList<QQuickItem *> detailTexts = [&] {
        QList<QQuickItem *> found;
        for (QQuickItem *each : shownItems(restore)) {
            if (each->property("text").toString() == detail)
                found << each;
        }
        return found;
    }();
    ASSERT_EQ(detailTexts.size(), 1);
    EXPECT_EQ(detailTexts.first()->property("lineCount").toInt(), 1) << detail.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrivacyPageView,
    ::testing::Values(PrivacyPageCase{"Portuguese", "pt", false,
                                      {QStringLiteral("CONTROLES LOCAIS"), QStringLiteral("Fazer backup cifrado…"),
                                       QStringLiteral("Substitui os dados atuais — o app reinicia sozinho"),
                                       QStringLiteral("Apagar tudo neste computador…")}},
                      PrivacyPageCase{"PortugueseAfterACrash", "pt", true,
                                      {QStringLiteral("A última execução terminou inesperadamente"),
                                       QStringLiteral("Copiar relatório"), QStringLiteral("Descartar")}},
                      PrivacyPageCase{"English", "en", false,
                                      {QStringLiteral("LOCAL CONTROLS"), QStringLiteral("Make an encrypted backup…"),
                                       QStringLiteral("Restore from a backup…"),
                                       QStringLiteral("Replaces current data — the app restarts by itself")}},
                      PrivacyPageCase{"EnglishAfterACrash", "en", true,
                                      {QStringLiteral("The last run ended unexpectedly"), QStringLiteral("Copy report"),
                                       QStringLiteral("Discard")}}),
    [](const auto &info) { return std::string(info.param.name); });

struct AboutPageCase
{
    const char *language;
    QStringList texts;
};

class AboutPageView : public SettingsWindowTest, public ::testing::WithParamInterface<AboutPageCase>
{
};

TEST_P(AboutPageView, ShowsTheHeroTheRowsAndTheCreditsInTheLanguage)
{
    test::InLanguage language(GetParam().language);
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    selectPage("about");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !items("aboutHero").isEmpty(); }));
    const QStringList texts = shownTexts();
    for (const QString &expected : GetParam().texts)
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("by Tesmar Labs")));
    EXPECT_TRUE(items("linkNotice").isEmpty());
    EXPECT_TRUE(items("feedbackNotice").isEmpty());
    for (const char *row : {"productPageRow", "whatsNewRow", "feedbackRow"}) {
        QQuickItem *shownRow = items(row).value(0);
        ASSERT_TRUE(shownRow) << row;
        // Nothing is cut off at the page's right edge.
        EXPECT_LE(shownRow->mapToScene(QPointF(shownRow->width(), 0)).x(), window->width()) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, AboutPageView,
    ::testing::Values(AboutPageCase{"pt",
                                    {QStringLiteral("Pequena notch. Grandes ideias."), QStringLiteral("Versão 1.0.0 · Linux"),
                                     QStringLiteral("Site & suporte"), QStringLiteral("tesmar.test"),
                                     QStringLiteral("Novidades"), QStringLiteral("O que mudou nesta versão"),
                                     QStringLiteral("Enviar feedback")}},
                      AboutPageCase{"en",
                                    {QStringLiteral("Little notch. Big ideas."), QStringLiteral("Version 1.0.0 · Linux"),
                                     QStringLiteral("Website & support"), QStringLiteral("What's new"),
                                     QStringLiteral("What changed in this version"), QStringLiteral("Send feedback")}}),
    [](const auto &info) { return std::string(info.param.language); });

TEST_F(SettingsWindowTest, TheAboutRowsOpenTheReleaseNotesTheWebPageAndTheMail)
{
    test::InLanguage portuguese("pt");
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    selectPage("about");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !items("whatsNewRow").isEmpty(); }));

    QMetaObject::invokeMethod(items("whatsNewRow").value(0), "clicked");
    EXPECT_EQ(whatsNewShown, 1);

    QMetaObject::invokeMethod(items("productPageRow").value(0), "clicked");
    workspace.answer(false);
    QQuickTest::qWaitForPolish(window);
    ASSERT_EQ(items("linkNotice").size(), 1);
    EXPECT_EQ(items("linkNotice")[0]->property("text").toString(),
              QStringLiteral("Não foi possível abrir o site. Acesse tesmar.test/pelda no seu navegador."));

    QMetaObject::invokeMethod(items("feedbackRow").value(0), "clicked");
    workspace.answer(false);
    QQuickTest::qWaitForPolish(window);
    EXPECT_EQ(items("feedbackNotice").size(), 1);
    ASSERT_TRUE(pasteboard.contents());
    EXPECT_TRUE(pasteboard.contents()->text().startsWith(QStringLiteral("hello@tesmar.test\n\n(escreva seu feedback aqui)")));
    // The program's own copy: the clipboard history records no clip of it.
    EXPECT_EQ(clipboard.lastSelfWriteChangeCount(), pasteboard.changeCount());
}

// Each action row: inset 17 on every side, a badge of 36, a semibold title, and its trailing
// symbol in the row's own tint.
TEST_F(SettingsWindowTest, TheActionRowsDrawTheirPartsAtTheirSizesInTheirTint)
{
    test::InLanguage portuguese("pt");
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    selectPage("about");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !items("whatsNewRow").isEmpty(); }));
    for (const char *name : {"productPageRow", "whatsNewRow", "feedbackRow"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(items(name).size(), 1);
        QQuickItem *row = items(name).first();
        for (const char *inset : {"topPadding", "bottomPadding", "leftPadding", "rightPadding"})
            EXPECT_EQ(row->property(inset).toDouble(), 17) << inset;
        const QColor tint = row->property("tint").value<QColor>();
        QQuickItem *badge = nullptr;
        QQuickItem *title = nullptr;
        QQuickItem *trailing = nullptr;
        for (QQuickItem *each : shownItems(row)) {
            if (QByteArray(each->metaObject()->className()).startsWith("OnboardingSymbol"))
                badge = each;
            else if (!title && each->property("text") == row->property("title"))
                title = each;
            else if (each->objectName() == QLatin1String("trailing"))
                trailing = each;
        }
        ASSERT_TRUE(badge && title && trailing);
        EXPECT_EQ(badge->width(), 36);
        EXPECT_EQ(badge->property("color").value<QColor>(), tint);
        EXPECT_EQ(title->property("font").value<QFont>().weight(), QFont::DemiBold);
        EXPECT_EQ(trailing->property("color").value<QColor>(), tint);
    }
}

TEST_F(SettingsWindowTest, TheEraseAlertsCancelChangesNothing)
{
    test::InLanguage portuguese("pt");
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    selectPage("privacy");
    auto *erase = items("eraseRow").value(0);
    ASSERT_TRUE(erase);
    QMetaObject::invokeMethod(erase, "clicked");
    auto *alert = item<QObject>("eraseAlert");
    ASSERT_TRUE(alert);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert->property("opened").toBool(); }));

    QMetaObject::invokeMethod(alert, "answered", Q_ARG(bool, false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alert->property("visible").toBool(); }));
    EXPECT_TRUE(controller.model()->privacy()->dialog().isEmpty());
    EXPECT_FALSE(controller.model()->privacy()->busy());
}

TEST_F(SettingsWindowTest, WithReactionsOffAPreviewTapCountsButTheMascotStaysStill)
{
    UserDefaults::standard().setValue(QString::fromLatin1(SettingsWindowModel::smileReactionsKey), false);
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    auto *preview = item("mascotPreview");
    ASSERT_TRUE(preview);
    auto *player = preview->findChild<CompanionPlayer *>();
    ASSERT_TRUE(player);
    QMetaObject::invokeMethod(preview, "clicked");
    EXPECT_EQ(controller.model()->smilePreview(), 1);
    EXPECT_EQ(player->trigger(), 1);
    EXPECT_FALSE(player->animate());

    UserDefaults::standard().setValue(QString::fromLatin1(SettingsWindowModel::smileReactionsKey), true);
    EXPECT_TRUE(player->animate());
}

TEST_F(SettingsWindowTest, TheRecapPageLoadsEachTimeItIsShownAndForgetsTheCopy)
{
    test::InLanguage portuguese("pt");
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    selectPage("recap");
    RecapViewModel *recap = controller.model()->recap();
    ASSERT_TRUE(recap && recap->loaded());
    EXPECT_TRUE(item("firstUseCard")->isVisible());
    EXPECT_FALSE(item("coverageLine")->isVisible());
    auto *copy = item("copySummary");
    QMetaObject::invokeMethod(copy, "clicked");
    EXPECT_EQ(copy->property("text").toString(), QStringLiteral("Copiado"));

    clipboard.record(QStringLiteral("um clip"));
    selectPage("appearance");
    selectPage("recap");
    copy = item("copySummary");
    EXPECT_EQ(copy->property("text").toString(), QStringLiteral("Copiar resumo"));
    EXPECT_EQ(recap->stats()->clips, 1);
    EXPECT_TRUE(item("coverageLine")->isVisible());
}

TEST_F(SettingsWindowTest, AWindowWithoutTheStoresShowsTheRecapAsUnavailable)
{
    test::InLanguage portuguese("pt");
    qputenv("SNAP_SETTINGS", "recap");
    QQuickWindow *window = shown(false);
    qunsetenv("SNAP_SETTINGS");
    ASSERT_TRUE(window);
    EXPECT_EQ(controller.model()->section(), QStringLiteral("recap"));
    EXPECT_FALSE(controller.model()->recap());
    EXPECT_FALSE(item("copySummary"));
    auto *unavailable = item("recapUnavailable");
    ASSERT_TRUE(unavailable);
    EXPECT_TRUE(unavailable->isVisible());
    EXPECT_EQ(unavailable->property("title").toString(), QStringLiteral("Recap indisponível"));
}

struct SidebarTipCase
{
    const char *name;
    int windowWidth;   // below 820 the sidebar keeps only its symbols
    const char *row;
};

void PrintTo(const SidebarTipCase &c, std::ostream *os)
{
    *os << c.name;
}

class SidebarToolTip : public SettingsWindowTest, public ::testing::WithParamInterface<SidebarTipCase>
{
};

// The pointer rests on a row of the sidebar: its tooltip opens right of the sidebar, level with
// the row, covering neither the row below nor the one above.
TEST_P(SidebarToolTip, OpensBesideTheSidebarLevelWithItsRow)
{
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    ASSERT_TRUE(resize(window, GetParam().windowWidth));
    auto *sidebar = item("settingsSidebar");
    QQuickItem *row = items(GetParam().row).value(0);
    ASSERT_TRUE(sidebar && row);
    QQuickItem *tipItem = nullptr;
    for (QQuickItem *child : row->childItems())
        tipItem = QByteArray(child->metaObject()->className()).startsWith("IslandToolTip") ? child : tipItem;
    ASSERT_TRUE(tipItem);

    QTest::mouseMove(window, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    QObject *tip = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tip = tipItem->property("tip").value<QObject *>()) != nullptr; }));
    auto *face = tip->property("background").value<QQuickItem *>();
    ASSERT_TRUE(face);
    ASSERT_TRUE(QTest::qWaitFor([&] { return face->isVisible() && face->width() > 0; }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));

    const QRectF shownTip = face->mapRectToScene(face->boundingRect());
    const QRectF rowRect = row->mapRectToScene(row->boundingRect());
    EXPECT_GE(shownTip.left(), sidebar->mapRectToScene(sidebar->boundingRect()).right());
    EXPECT_GE(shownTip.top(), rowRect.top());
    EXPECT_LE(shownTip.bottom(), rowRect.bottom());
    EXPECT_LE(shownTip.right(), window->width());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SidebarToolTip,
    ::testing::Values(SidebarTipCase{"FirstRow", 980, "navRow-appearance"}, SidebarTipCase{"RowBetweenOthers", 980, "navRow-privacy"},
                      SidebarTipCase{"Quit", 980, "quitButton"}, SidebarTipCase{"CompactFirstRow", 819, "navRow-appearance"},
                      SidebarTipCase{"CompactLastRow", 819, "navRow-about"},
                      SidebarTipCase{"CompactQuit", 819, "quitButton"}),
    [](const ::testing::TestParamInfo<SidebarTipCase> &info) { return std::string(info.param.name); });

TEST_F(SettingsWindowTest, TurningTheWindowInactiveClearsTheRowHover)
{
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    SettingsWindowModel *model = controller.model();
    model->hoverSection(QStringLiteral("privacy"), true);
    model->hoverSection(QStringLiteral("recap"), false);
    EXPECT_EQ(model->hoveredSection(), QStringLiteral("privacy"));
    model->setWindowActive(false);
    EXPECT_EQ(model->hoveredSection(), QString());
}

// The language menu as a user reaches it: the button opens it, a line chooses.
class SettingsLanguageTest : public SettingsWindowTest
{
protected:
    void choose(const QString &label)
    {
        QMetaObject::invokeMethod(item("languageButton"), "clicked");
        QQuickItem *line = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (QQuickItem *each : shownItems(controller.window()->contentItem())) {
                if (QString::fromLatin1(each->metaObject()->className()).startsWith(QLatin1String("IslandMenuItem"))
                    && each->property("entry").toMap().value(QStringLiteral("label")) == label)
                    line = each;
            }
            return line != nullptr;
        }));
        QMetaObject::invokeMethod(line, "clicked");
        ASSERT_TRUE(QQuickTest::qWaitForPolish(controller.window()));
    }

    test::InLanguage portuguese{"pt"};
};

TEST_F(SettingsLanguageTest, ChoosingALanguageRedrawsTheOpenWindowAndItsTitleAtOnce)
{
    qputenv("SNAP_SETTINGS", "system");
    QQuickWindow *window = shown();
    qunsetenv("SNAP_SETTINGS");
    ASSERT_TRUE(window);
    ASSERT_TRUE(resize(window, 980));
    const QStringList portugueseTexts = {"NO SEU RITMO", "Aparência", "Sistema", "DO SEU JEITO", "Abrir no login",
                                         "Sair do Tesmar Pelda", "Refazer apresentação", "Automático"};
    const QStringList englishTexts = {"YOUR RHYTHM", "Appearance", "System", "MAKE IT YOURS", "Open at login",
                                      "Quit Tesmar Pelda", "Replay intro", "English"};

    choose(QStringLiteral("English"));
    EXPECT_EQ(UserDefaults::standard().value(QString::fromLatin1(SettingsWindowModel::languageKey)),
              QJsonValue(QStringLiteral("en")));
    QStringList texts = shownTexts();
    for (const QString &expected : englishTexts)
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    EXPECT_EQ(item("pageTitle")->property("text").toString(), QStringLiteral("System"));
    // The menu names each language in its own words whatever the language shown.
    QStringList labels;
    for (const QVariant &entry : controller.model()->languageMenu())
        labels << entry.toMap().value(QStringLiteral("label")).toString();
    EXPECT_EQ(labels, (QStringList{"Automatic", "Português", "English"}));
    EXPECT_EQ(window->title(), QStringLiteral("Settings"));

    choose(QStringLiteral("Português"));
    texts = shownTexts();
    for (const QString &expected : portugueseTexts.mid(0, 7))
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Português")));
    EXPECT_EQ(window->title(), QStringLiteral("Configurações"));

    choose(QStringLiteral("Automático"));
    EXPECT_EQ(controller.model()->language(), QStringLiteral("system"));
    EXPECT_EQ(UserDefaults::standard().value(QString::fromLatin1(SettingsWindowModel::languageKey)),
              QJsonValue(QStringLiteral("system")));

    // A window built again takes the title in the language now in force.
    UserDefaults::standard().setValue(QString::fromLatin1(SettingsWindowModel::languageKey), QStringLiteral("en"));
    window->close();
    window = shown();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->title(), QStringLiteral("Settings"));
}

TEST_F(SettingsLanguageTest, TheSidebarRowsFollowTheLanguageWithoutReopening)
{
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    ASSERT_TRUE(resize(window, 980));
    const auto rowTexts = [&] {
        QStringList texts;
        for (QQuickItem *each : items("navText"))
            texts << each->property("text").toString();
        return texts;
    };
    const auto tooltipOf = [&](const char *section) {
        return items(qPrintable(QStringLiteral("navRow-") + QLatin1String(section)))
            .value(0)
            ->property("page")
            .toMap()
            .value(QStringLiteral("title"))
            .toString();
    };
    ASSERT_EQ(rowTexts(), (QStringList{"Aparência", "Automações", "Sistema", "Privacidade", "Seu Pelda", "Sobre"}));

    UserDefaults::standard().setValue(QString::fromLatin1(SettingsWindowModel::languageKey), QStringLiteral("en"));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    EXPECT_EQ(rowTexts(), (QStringList{"Appearance", "Automations", "System", "Privacy", "Your Pelda", "About"}));
    EXPECT_EQ(tooltipOf("recap"), L10n::t(QStringLiteral("Seu Pelda até agora")));
    EXPECT_NE(tooltipOf("recap"), QStringLiteral("Seu Pelda até agora"));
}

TEST_F(SettingsWindowTest, TheLoginStateIsReadAgainWhenTheProgramComesToTheFront)
{
    loginRefused = true;
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    SettingsWindowModel *model = controller.model();
    model->requestLogin(true);
    ASSERT_FALSE(model->loginOn());
    ASSERT_TRUE(model->loginFailed());

    // The user turns it on in the desktop's startup applications, then comes back.
    loginOn = true;
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(model->loginOn());
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(model->loginOn());
    EXPECT_FALSE(model->loginFailed());

    // Coming back with the entry gone keeps the switch's state true to it.
    loginOn = false;
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(model->loginOn());
}

TEST_F(SettingsWindowTest, ARefusedLoginChangeLeavesTheSwitchOffWithANoticeUntilTheEntryExists)
{
    test::InLanguage portuguese("pt");
    loginRefused = true;
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    selectPage("system");
    auto *toggle = item("loginToggle");
    auto *notice = item("loginNotice");
    ASSERT_TRUE(toggle && notice);
    EXPECT_FALSE(notice->isVisible());

    flip(toggle);
    EXPECT_FALSE(toggle->findChild<QQuickItem *>(QStringLiteral("settingsSwitch"))->property("checked").toBool());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->property("text").toString(),
              QStringLiteral("O sistema não confirmou a mudança. Confira os Aplicativos de inicialização nas "
                             "Configurações do sistema."));

    loginOn = true;
    controller.model()->refreshLogin();
    EXPECT_TRUE(toggle->findChild<QQuickItem *>(QStringLiteral("settingsSwitch"))->property("checked").toBool());
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(SettingsWindowTest, TurningLoginOffRemovesTheEntryWithoutANotice)
{
    loginOn = true;
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    selectPage("system");
    flip(item("loginToggle"));
    EXPECT_FALSE(loginOn);
    EXPECT_FALSE(controller.model()->loginOn());
    EXPECT_FALSE(item("loginNotice")->isVisible());
}

TEST_F(SettingsWindowTest, WithoutAFeedTheSystemPageSaysUpdatesComeWithThePackage)
{
    test::InLanguage portuguese("pt");
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    selectPage("system");
    auto *footnote = item("updatesFootnote");
    ASSERT_TRUE(footnote);
    EXPECT_TRUE(footnote->isVisible());
    EXPECT_EQ(footnote->property("text").toString(),
              L10n::t(QStringLiteral("A atualização automática está disponível no app distribuído.")));
    EXPECT_TRUE(footnote->property("text").toString().contains(QStringLiteral("pacote")));
    EXPECT_FALSE(item("updatesCard")->isVisible());
    EXPECT_TRUE(items("checkNowButton").isEmpty());
}

TEST_F(SettingsWindowTest, WithAFeedCheckNowWaitsForTheCheckItStarted)
{
    useFeed();
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    selectPage("system");
    EXPECT_FALSE(item("updatesFootnote")->isVisible());
    auto *checkNow = item("checkNowButton");
    ASSERT_TRUE(checkNow && checkNow->isVisible());
    EXPECT_TRUE(checkNow->isEnabled());
    EXPECT_EQ(item("versionText")->property("text").toString(),
              L10n::t(QStringLiteral("Versão %@"), SettingsWindowModel::applicationVersion()));

    QMetaObject::invokeMethod(checkNow, "clicked");
    EXPECT_EQ(fetches.size(), 1u);
    EXPECT_FALSE(checkNow->isEnabled());
    fetches.front()(std::nullopt);
    EXPECT_TRUE(checkNow->isEnabled());

    // The beta switch stores the preference and checks at once.
    flip(item("betaToggle"));
    EXPECT_EQ(UserDefaults::standard().value(QString::fromLatin1(Updater::betaChannelKey)), QJsonValue(true));
    EXPECT_EQ(fetches.size(), 2u);
}

TEST_F(SettingsWindowTest, ReplayingTheIntroductionCallsTheOpenerEachTimeAndKeepsTheWindow)
{
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    selectPage("system");
    auto *replay = item("replayRow");
    ASSERT_TRUE(replay);
    QMetaObject::invokeMethod(replay, "clicked");
    QMetaObject::invokeMethod(replay, "clicked");
    EXPECT_EQ(replays, 2);
    EXPECT_EQ(controller.window(), window);
    EXPECT_TRUE(window->isVisible());
}

} // namespace
