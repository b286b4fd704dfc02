// The program's own file chooser as a user drives it on an X server without a desktop: keys and
// clicks come through the X server (XTest), so focus and activation are part of what is tested.
#include "ui/FileChooserModel.h"

#include "automation/AutomationStore.h"
#include "infra/StoreWrites.h"
#include "infra/UserDefaults.h"
#include "l10n/L10n.h"
#include "notch/InLanguage.h"
#include "pelda/PeldaExport.h"
#include "pelda/PeldaStore.h"
#include "settings/PrivacyPageModel.h"
#include "settings/SettingsWindowController.h"
#include "settings/SettingsWindowModel.h"
#include "storage/KeyStores.h"
#include "updater/Updater.h"

#include "support/FakePasteboard.h"
#include "support/FakeWorkspace.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

// Xlib's macros last: they clash with names in Qt's headers.
#include "support/XTestUser.h"

#include <algorithm>

// Checks saving, opening and folder picking end to end: each test builds its own home folder,
// opens a chooser through the privacy page or a stack's export, sends it input, and then reads
// both the window's items and the files on disk. ChooserOnX11 holds the shared stores, fakes and
// helpers, and the parameterised classes add only their cases. Input takes effect later, through
// the event loop, so a step that depends on an earlier key or click first waits for its visible
// result. The page must be shown before its model is used, and a chooser must be active before it
// is typed into.
Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// Most tests hand this straight to the page's model; only the test of the keyboard's return to the
// settings window types it key by key.
const QString passphrase = QStringLiteral("senha");

class ChooserOnX11 : public test::XTestUser
{
protected:
    void SetUp() override
    {
        XTestUser::SetUp();
        // A skip or fatal failure inside the base's SetUp returns only from that function, so it
        // has to be looked for here before the environment is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The choosers start in the home folder.
        m_home = qgetenv("HOME");
        // The folder has to exist as well as be named: the tests expect the chooser to open on
        // exactly this path.
        qputenv("HOME", QFile::encodeName(folder.file(QStringLiteral("home"))));
        QDir().mkpath(home());
        engine.addImportPath(QStringLiteral("qrc:/"));
    }

    void TearDown() override
    {
        // The window is null in a test that never opened the settings, such as a stack's export.
        if (controller.window())
            controller.window()->close();
        // StoreWrites is reached without an object, so whatever it holds outlives this fixture and
        // would carry over into the next test of the process.
        StoreWrites::reset();
        qputenv("HOME", m_home);
        XTestUser::TearDown();
    }

    // A sibling of the program's folder, not its parent: the chooser's list and the file counts
    // taken in the home folder see only what a test put there or saved there.
    QString home() const { return folder.file(QStringLiteral("home")); }
    QString programFolder() const { return folder.file(QStringLiteral("RodudoVirer")); }

    // ---- The chooser ----------------------------------------------------------------------------

    static QQuickWindow *shownChooser()
    {
        // Top-level windows include hidden ones, so the visibility check keeps a chooser that is
        // closed but not yet destroyed from being taken for the new one.
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->objectName() == QLatin1String("fileChooserWindow") && window->isVisible())
                return qobject_cast<QQuickWindow *>(window);
        }
        return nullptr;
    }

    // The chooser once it is on screen with the keyboard, its layout settled.
    static QQuickWindow *activeChooser()
    {
        // The wait's lambda assigns this variable on each try, so once the wait succeeds it
        // already holds the window. Null means no chooser appeared in time.
        QQuickWindow *window = nullptr;
        if (!QTest::qWaitFor([&] { return (window = shownChooser()) != nullptr; }))
            return nullptr;
        // Keys sent through the X server go to whichever window has the focus, so typing before
        // activation would miss the chooser. Clicks need the polish, since an item's position may
        // still change until then.
        if (!QTest::qWaitForWindowActive(window) || !QQuickTest::qWaitForPolish(window))
            return nullptr;
        return window;
    }

    // The chooser a backup's export opens once its passphrase is given, from the privacy page.
    QQuickWindow *backupChooser()
    {
        // Answers the passphrase through the model, not by typing, and gives it twice as a new
        // backup needs; a restore passes an empty string in the last place. Null if the page or
        // the chooser fails to appear.
        if (!privacyPage())
            return nullptr;
        privacy().startBackup();
        privacy().answerPassphrase(true, passphrase, passphrase);
        return activeChooser();
    }

    // Finds hidden items too, so a test can fetch a part before it shows and then wait for it. A
    // missing one is recorded as a failure under its name and comes back as null.
    static QQuickItem *part(QQuickWindow *window, const char *name)
    {
        auto *found = window->findChild<QQuickItem *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    // The list's row that shows `name`.
    static QQuickItem *row(QQuickWindow *window, const QString &name)
    {
        // A list view keeps its rows as children of its content item, and only those it has
        // created. Children that are not rows have no modelData, which reads as an empty map and
        // so matches no real name.
        const auto *content = part(window, "chooserList")->property("contentItem").value<QQuickItem *>();
        for (QQuickItem *entry : content ? content->childItems() : QList<QQuickItem *>()) {
            if (entry->property("modelData").toMap().value(QStringLiteral("name")).toString() == name)
                return entry;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return nullptr;
    }

    // The brightest pixel of `item` as the window draws it: the label of a button on its dark face.
    static int brightest(QQuickWindow *window, QQuickItem *item)
    {
        // The grabbed image is in device pixels while the item's place is in logical ones, hence
        // the ratio. At ratio 2, an item at (100, 50) sized 80 by 30 covers (200, 100) sized 160
        // by 60. Cutting the area to the image keeps each pixel read inside it.
        const QImage drawn = window->grabWindow();
        const qreal ratio = drawn.devicePixelRatio();
        const QRect area = QRectF(item->mapRectToScene(item->boundingRect()).topLeft() * ratio,
                                  item->size() * ratio).toAlignedRect().intersected(drawn.rect());
        // Below the lowest grey value, 0, so an area without pixels gives -1 and cannot be
        // confused with a black one.
        int most = -1;
        // QRect's bottom and right are the last row and column inside the rectangle, so both loops
        // include them.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                most = std::max(most, qGray(drawn.pixel(x, y)));
        }
        return most;
    }

    // ---- The settings window's privacy page over this test's own folders --------------------

    QQuickWindow *privacyPage()
    {
        // The model is built by this factory, over the fixture's own members. They are captured
        // through this or passed along, so they have to outlive the window and its model.
        controller.show([this] {
            PrivacyPageModel::Dependencies privacy{
                DataVault(programFolder(), *keys, keyring.items(), defaults),
                pasteboard,
                nullptr,
                [](std::function<void()> work, std::function<void()> done) {
                    // Work and completion run one after the other inside the call that starts
                    // them, with no thread. A vault result is therefore there as soon as that call
                    // returns, which the restore's checks rely on.
                    work();
                    done();
                },
                [this](const RestoreHandover &) { ++restarts; },
                {},
                {}};
            return new SettingsWindowModel(SettingsWindowModel::Stores{automation},
                                           {UserDefaults::standard(), pasteboard, updater, {}, std::move(privacy)});
        });
        QQuickWindow *window = controller.window();
        if (!window || !QTest::qWaitForWindowExposed(window))
            return nullptr;
        // The section is chosen before waiting for the polish, so that the wait covers the layout
        // of the page just selected.
        controller.model()->selectSection(QStringLiteral("privacy"));
        return QQuickTest::qWaitForPolish(window) ? window : nullptr;
    }

    // Usable only after privacyPage() has succeeded, because the model comes from the factory
    // handed over there.
    PrivacyPageModel &privacy() const { return *controller.model()->privacy(); }

    // Order matters from here on: members are built from top to bottom, and later ones use earlier
    // ones, such as the key store the keyring and the controller the engine. Destruction runs the
    // other way, so the controller goes before the engine.
    test::TempFolder folder;
    test::FakePasteboard pasteboard;
    test::FakeKeyring keyring;
    std::unique_ptr<KeychainKeyStore> keys = test::keyStoreOver(keyring);
    UserDefaults defaults{folder.file(QStringLiteral("config/prefs.json"))};
    test::ManualScheduler scheduler;
    AutomationStore automation{UserDefaults::standard()};
    Updater updater{Updater::Setup{UserDefaults::standard(), QUrl(), QString(), {}, {}, scheduler, {}}};
    QQmlEngine engine;
    SettingsWindowController controller{engine, {}, nullptr};
    // Counts the restarts a finished restore asks for; the handler does nothing else, so the test
    // process keeps running.
    int restarts = 0;

private:
    // The HOME found at SetUp, put back in TearDown because the environment belongs to the whole
    // process.
    QByteArray m_home;
};

// ---- Backup and restore ------------------------------------------------------------------------

struct BackupCase
{
    // Becomes the last part of the test's name, so it has to be unique within the list and made of
    // letters, digits or underscores.
    const char *name;
    const char *language;
    bool acceptButton;   // false: Enter in the name field
};

// Runs the full round trip once per language and way of accepting, with a fresh fixture for each
// case.
class BackupThroughTheChooser : public ChooserOnX11, public ::testing::WithParamInterface<BackupCase>
{
};

TEST_P(BackupThroughTheChooser, SavesUnderTheTypedNameAndRestoresFromIt)
{
    const test::InLanguage language(GetParam().language);
    const QString typed = QStringLiteral("meu-backup.tesmarbackup");
    // This content goes into the backup. It is overwritten with "depois" before the restore, so
    // finding "antes" at the end proves that the file came from the backup.
    folder.write(QStringLiteral("RodudoVirer/focus.json"), "antes");
    QQuickWindow *settings = privacyPage();
    ASSERT_TRUE(settings);

    // A backup asks for its passphrase before the chooser opens; a restore, further down, asks
    // only after a file is chosen.
    privacy().startBackup();
    privacy().answerPassphrase(true, passphrase, passphrase);
    QQuickWindow *chooser = activeChooser();
    ASSERT_TRUE(chooser);
    // No window manager places it: it centres itself over the window that asked.
    EXPECT_EQ(chooser->geometry().center(), settings->geometry().center());
    EXPECT_EQ(part(chooser, "chooserName")->property("text").toString(), QStringLiteral("RodudoVirer.tesmarbackup"));
    // Labels are compared through L10n with the Portuguese text as key, so the same line holds for
    // the Portuguese and the English cases.
    EXPECT_EQ(part(chooser, "chooserAccept")->property("text").toString(), L10n::t(QStringLiteral("Salvar")));
    EXPECT_EQ(part(chooser, "chooserCancel")->property("text").toString(), L10n::t(QStringLiteral("Cancelar")));
    EXPECT_EQ(part(chooser, "chooserFolder")->property("text").toString(), home());

    // Selects the whole name, extension included, so the typed name replaces all of it and this
    // test does not lean on the stem selection that NameOverTheStem covers.
    press(XK_a, XK_Control_L);
    type(typed);
    if (GetParam().acceptButton)
        click(part(chooser, "chooserAccept"));
    else
        press(XK_Return);

    // The save follows from a key or click that is still on its way through the event loop, so the
    // status is awaited; on failure the message shows the status that was there instead.
    ASSERT_TRUE(QTest::qWaitFor([&] { return privacy().vaultStatus() == L10n::t(QStringLiteral("Backup salvo")); }))
        << privacy().vaultStatus().toStdString();
    EXPECT_TRUE(QFile::exists(home() + QLatin1Char('/') + typed));
    // The proposed name must have been replaced, not saved as well.
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/RodudoVirer.tesmarbackup")));
    EXPECT_FALSE(chooser->isVisible());

    folder.write(QStringLiteral("RodudoVirer/focus.json"), "depois");
    privacy().startRestore();
    chooser = activeChooser();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(part(chooser, "chooserAccept")->property("text").toString(), L10n::t(QStringLiteral("Abrir")));
    // Typed with no click first: the open chooser has to give its name field the keyboard by
    // itself, and that field starts empty.
    type(typed);
    if (GetParam().acceptButton)
        click(part(chooser, "chooserAccept"));
    else
        press(XK_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return privacy().dialog() == QLatin1String("passphrase"); }));
    privacy().answerPassphrase(true, passphrase, QString());

    // No wait is needed, since the page's runner finishes the restore inside answerPassphrase.
    EXPECT_EQ(privacy().vaultStatus(), L10n::t(QStringLiteral("Backup restaurado")));
    EXPECT_EQ(folder.read(QStringLiteral("RodudoVirer/focus.json")), "antes");
    EXPECT_EQ(restarts, 1);
}

// The last argument names each case, giving for example
// Ways/BackupThroughTheChooser.SavesUnderTheTypedNameAndRestoresFromIt/PortugueseEnter.
INSTANTIATE_TEST_SUITE_P(
    Ways, BackupThroughTheChooser,
    ::testing::Values(BackupCase{"PortugueseEnter", "pt", false}, BackupCase{"PortugueseButton", "pt", true},
                      BackupCase{"EnglishEnter", "en", false}, BackupCase{"EnglishButton", "en", true}),
    [](const ::testing::TestParamInfo<BackupCase> &info) { return std::string(info.param.name); });

TEST_F(ChooserOnX11, SavingOverAnEarlierBackupAsksAndEnterKeepsIt)
{
    const test::InLanguage language("pt");
    // Has the very name the chooser proposes, so a bare Enter is enough to run into it.
    folder.write(QStringLiteral("home/RodudoVirer.tesmarbackup"), "earlier");
    QQuickWindow *chooser = backupChooser();
    ASSERT_TRUE(chooser);
    press(XK_Return);
    QQuickItem *question = part(chooser, "chooserReplaceQuestion");
    ASSERT_TRUE(QTest::qWaitFor([&] { return question->isVisible(); }));
    EXPECT_EQ(question->property("text").toString(),
              QStringLiteral("\"RodudoVirer.tesmarbackup\" já existe. Deseja substituí-lo?"));

    // Enter answers the question with its default, Cancelar: the earlier backup stays.
    press(XK_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question->isVisible(); }));
    EXPECT_EQ(folder.read(QStringLiteral("home/RodudoVirer.tesmarbackup")), "earlier");
    EXPECT_TRUE(chooser->isVisible());

    // Refusing once must not be remembered: the same Enter has to raise the question again. This
    // time Tab leaves the default button, and Enter then confirms the replacement.
    press(XK_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return question->isVisible(); }));
    press(XK_Tab);
    press(XK_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return privacy().vaultStatus() == QStringLiteral("Backup salvo"); }));
    // Only a change is checked, not the exact bytes of the new backup.
    EXPECT_NE(folder.read(QStringLiteral("home/RodudoVirer.tesmarbackup")), "earlier");
}

// ---- The name field ----------------------------------------------------------------------------

struct KeptNameCase
{
    const char *name;
    bool saving;         // false: the restore's open chooser
    const char *typed;   // empty: nothing typed
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeptNameCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const KeptNameCase &c, std::ostream *os)
{
    *os << c.name;
}

// Covers the saving and the opening chooser, each with and without a typed name.
class NameThroughAFolder : public ChooserOnX11, public ::testing::WithParamInterface<KeptNameCase>
{
};

TEST_P(NameThroughAFolder, OpeningAFolderKeepsTheNameAndPicksNoRow)
{
    const test::InLanguage language("pt");
    // The folder holds files only: the first row is a file, which must not become the name.
    folder.write(QStringLiteral("home/Pasta/antigo.tesmarbackup"), "earlier");
    folder.write(QStringLiteral("home/Pasta/outro.txt"), "x");
    ASSERT_TRUE(privacyPage());
    if (GetParam().saving) {
        privacy().startBackup();
        privacy().answerPassphrase(true, passphrase, passphrase);
    } else {
        privacy().startRestore();
    }
    QQuickWindow *chooser = activeChooser();
    ASSERT_TRUE(chooser);
    QQuickItem *name = part(chooser, "chooserName");
    const QString typed = QString::fromUtf8(GetParam().typed);
    if (!typed.isEmpty()) {
        press(XK_a, XK_Control_L);
        type(typed);
        // The double-check on the field comes before the folder is opened; otherwise late keys
        // could land after the change and hide a lost name.
        ASSERT_TRUE(QTest::qWaitFor([&] { return name->property("text").toString() == typed; }));
    }
    // A typed name wins in either chooser. With nothing typed, saving keeps the proposed
    // "RodudoVirer.tesmarbackup" and opening keeps an empty field.
    const QString expected =
        !typed.isEmpty() ? typed : GetParam().saving ? QStringLiteral("RodudoVirer.tesmarbackup") : QString();

    QQuickItem *pasta = row(chooser, QStringLiteral("Pasta"));
    ASSERT_TRUE(pasta);
    click(pasta, 2);
    QQuickItem *shown = part(chooser, "chooserFolder");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->property("text").toString() == home() + QStringLiteral("/Pasta"); }));
    // Lets the list settle on the new folder's rows, so the index read below is not one left from
    // the home folder.
    ASSERT_TRUE(QQuickTest::qWaitForPolish(chooser));
    // Compared as std::string so that a mismatch prints as readable text.
    EXPECT_EQ(name->property("text").toString().toStdString(), expected.toStdString());
    // A list view's index of -1 means no current row.
    EXPECT_EQ(part(chooser, "chooserList")->property("currentIndex").toInt(), -1);
    if (!GetParam().saving)
        return;

    // Saved there under that name: nothing else is asked about nor replaced.
    click(part(chooser, "chooserAccept"));
    // Had the name turned into "antigo.tesmarbackup", the question about replacing would hold up
    // the save and this status would not come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return privacy().vaultStatus() == QStringLiteral("Backup salvo"); }))
        << privacy().vaultStatus().toStdString();
    EXPECT_TRUE(QFile::exists(home() + QStringLiteral("/Pasta/") + expected));
    EXPECT_EQ(folder.read(QStringLiteral("home/Pasta/antigo.tesmarbackup")), "earlier");
}

INSTANTIATE_TEST_SUITE_P(
    Choosers, NameThroughAFolder,
    ::testing::Values(KeptNameCase{"SavingTheProposedName", true, ""},
                      KeptNameCase{"SavingATypedName", true, "meu-backup.tesmarbackup"},
                      KeptNameCase{"OpeningWithNothingTyped", false, ""},
                      KeptNameCase{"OpeningATypedName", false, "meu-backup.tesmarbackup"}),
    [](const ::testing::TestParamInfo<KeptNameCase> &info) { return std::string(info.param.name); });

TEST_F(ChooserOnX11, NovaPastaShowsItsNameFieldAndOpensTheNewFolder)
{
    const test::InLanguage language("pt");
    QQuickWindow *chooser = backupChooser();
    ASSERT_TRUE(chooser);
    QQuickItem *field = part(chooser, "chooserNewFolderName");
    EXPECT_FALSE(field->isVisible());

    click(part(chooser, "chooserNewFolder"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(chooser));
    EXPECT_TRUE(field->isVisible());
    // An item can be visible and still have no height, so visibility alone would not prove that
    // the user sees the field.
    EXPECT_GT(field->height(), 0);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Nova pasta"));

    // Typed without selecting first, yet the folder must end up as "novos": the suggested "Nova
    // pasta" has to be selected when the field opens.
    type(QStringLiteral("novos"));
    press(XK_Return);
    QQuickItem *name = part(chooser, "chooserName");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return part(chooser, "chooserFolder")->property("text").toString() == home() + QStringLiteral("/novos");
    }));
    // Focus must return to the file's name, so that the next Enter saves rather than creating
    // another folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasActiveFocus(); }));
    EXPECT_TRUE(QFileInfo(home() + QStringLiteral("/novos")).isDir());
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(name->property("text").toString().toStdString(), "RodudoVirer.tesmarbackup");
}

TEST_F(ChooserOnX11, EscapeInTheNewFolderFieldHidesOnlyTheField)
{
    const test::InLanguage language("pt");
    QQuickWindow *chooser = backupChooser();
    ASSERT_TRUE(chooser);
    QQuickItem *field = part(chooser, "chooserNewFolderName");
    click(part(chooser, "chooserNewFolder"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }));

    press(XK_Escape);
    QQuickItem *name = part(chooser, "chooserName");
    // The focus change shows that the field took this Escape; the chooser must still be open for
    // the second one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasActiveFocus(); }));
    EXPECT_FALSE(field->isVisible());
    EXPECT_TRUE(chooser->isVisible());
    // The home folder started without subfolders, so an empty list proves that Escape created
    // none.
    EXPECT_EQ(QDir(home()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());

    // The next Escape is the chooser's own: it cancels.
    press(XK_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chooser->isVisible(); }));
}

// The chooser gone, the keyboard goes back to the window that asked: the passphrase a restore
// asks for next is typed straight into its field, and Escape there cancels the restore.
TEST_F(ChooserOnX11, AfterTheChooserTheKeysReachThePassphraseItLeadsTo)
{
    const test::InLanguage language("pt");
    // Plain text will do as the file's content, because the restore is cancelled before a
    // passphrase is submitted.
    folder.write(QStringLiteral("home/copia.tesmarbackup"), "backup");
    QQuickWindow *settings = privacyPage();
    ASSERT_TRUE(settings);
    privacy().startRestore();
    QQuickWindow *chooser = activeChooser();
    ASSERT_TRUE(chooser);
    type(QStringLiteral("copia.tesmarbackup"));
    press(XK_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return privacy().dialog() == QLatin1String("passphrase"); }));
    EXPECT_FALSE(chooser->isVisible());

    auto *field = settings->findChild<QQuickItem *>(QStringLiteral("passphraseField"));
    ASSERT_TRUE(field);
    // Both conditions are needed before typing: the X server sends keys to the active window, and
    // the window passes them to its focused item.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->isActive() && field->hasActiveFocus(); }));
    type(passphrase);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->property("text").toString() == passphrase; }))
        << field->property("text").toString().toStdString();

    press(XK_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return privacy().dialog().isEmpty(); })) << privacy().dialog().toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("home/copia.tesmarbackup")), "backup");
    EXPECT_EQ(restarts, 0);
}

// A new folder whose name is taken says so while its field is out: not in the fresh field that
// "Nova pasta" opens again, and not after the field is put away.
TEST_F(ChooserOnX11, ATakenNewFolderNameIsSaidOnlyInItsOwnField)
{
    const test::InLanguage language("pt");
    QDir(home()).mkpath(QStringLiteral("antigos"));
    QQuickWindow *chooser = backupChooser();
    ASSERT_TRUE(chooser);
    QQuickItem *field = part(chooser, "chooserNewFolderName");
    QQuickItem *failure = part(chooser, "chooserFailure");
    click(part(chooser, "chooserNewFolder"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }));

    type(QStringLiteral("antigos"));
    press(XK_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failure->isVisible(); }));
    EXPECT_EQ(failure->property("text").toString(), QStringLiteral("A pasta \"antigos\" já existe."));
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(part(chooser, "chooserFolder")->property("text").toString(), home());

    // Pressed while the field is still out: it starts afresh, with the suggested name back and the
    // message gone.
    click(part(chooser, "chooserNewFolder"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->property("text").toString() == QStringLiteral("Nova pasta"); }));
    EXPECT_FALSE(failure->isVisible());
    EXPECT_TRUE(field->isVisible());
    // Brings the message back, so that the Escape below has something to clear.
    type(QStringLiteral("antigos"));
    press(XK_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failure->isVisible(); }));

    press(XK_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !field->isVisible(); }));
    EXPECT_FALSE(failure->isVisible());
    EXPECT_TRUE(chooser->isVisible());
}

// The proposed name is selected without its extension: a name typed over it keeps the extension,
// once, whether or not the name is typed with it.
class NameOverTheStem : public ChooserOnX11, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(NameOverTheStem, KeepsTheExtensionOnce)
{
    const test::InLanguage language("pt");
    QQuickWindow *chooser = backupChooser();
    ASSERT_TRUE(chooser);
    const QString typed = QString::fromLatin1(GetParam());
    type(typed);
    QQuickItem *name = part(chooser, "chooserName");
    // Waits only for the typed part, which is at the front of the field both with and without the
    // extension; the exact text is checked next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->property("text").toString().startsWith(typed); }));
    // The field itself simply keeps the extension behind the selection. Typing
    // "meu-backup.tesmarbackup" therefore shows "meu-backup.tesmarbackup.tesmarbackup" until it is
    // accepted; the file saved below has the extension once.
    EXPECT_EQ(name->property("text").toString(), typed + QStringLiteral(".tesmarbackup"));
    press(XK_Return);

    ASSERT_TRUE(QTest::qWaitFor([&] { return privacy().vaultStatus() == QStringLiteral("Backup salvo"); }))
        << privacy().vaultStatus().toStdString();
    // Comparing the whole list also rules out a second file under the proposed or the doubled
    // name.
    EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{QStringLiteral("meu-backup.tesmarbackup")});
}

INSTANTIATE_TEST_SUITE_P(Typed, NameOverTheStem, ::testing::Values("meu-backup", "meu-backup.tesmarbackup"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // The typed text holds a hyphen and may hold a dot, neither of which
                             // is allowed in a test name, so the two cases are told apart by the
                             // dot.
                             return QString::fromLatin1(info.param).contains(QLatin1Char('.')) ? std::string("WithTheExtension")
                                                                                              : std::string("WithoutIt");
                         });

TEST_F(ChooserOnX11, TheAcceptButtonLooksDisabledWithoutAName)
{
    const test::InLanguage language("pt");
    QQuickWindow *chooser = backupChooser();
    ASSERT_TRUE(chooser);
    QQuickItem *accept = part(chooser, "chooserAccept");
    ASSERT_TRUE(accept->isEnabled());
    // Measured while the proposed name still fills the field, as the reference for the disabled
    // look.
    const int enabledLabel = brightest(chooser, accept);

    press(XK_a, XK_Control_L);
    press(XK_BackSpace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !accept->isEnabled(); }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(chooser));
    const int disabledLabel = brightest(chooser, accept);
    // Makes sure that a light label was really found, on a scale from 0 to 255; the comparison
    // below would mean little against a dark reference.
    EXPECT_GT(enabledLabel, 200);
    // Multiplied before dividing, since 6 / 10 alone is 0 in integers. A label at 240 gives a
    // limit of 144, which the disabled one must stay below.
    EXPECT_LT(disabledLabel, enabledLabel * 6 / 10) << enabledLabel;
}

// ---- A stack's export ------------------------------------------------------------------------

struct ExportCase
{
    const char *name;
    bool openTheHighlightedFolder;   // Enter on it before "Exportar aqui"
    const char *expectedFolder;      // relative to the home folder
};

// Tells a highlighted folder from an opened one: only the folder the chooser is showing counts as
// the destination.
class ExportThroughTheChooser : public ChooserOnX11, public ::testing::WithParamInterface<ExportCase>
{
};

TEST_P(ExportThroughTheChooser, CopiesIntoTheFolderShownWhenExportarAquiIsPressed)
{
    const test::InLanguage language("pt");
    QDir(home()).mkpath(QStringLiteral("Destino"));
    QDir(home()).mkpath(QStringLiteral("Outra"));
    // Lies outside the home folder, so the original is not counted among the exported copies.
    folder.write(QStringLiteral("own/nota.txt"), "texto");
    PeldaStore store{defaults, scheduler, PeldaStore::Options{folder.file(QStringLiteral("Pelda")), std::nullopt}};
    const std::optional<PeldaItem> kept = store.add(folder.file(QStringLiteral("own/nota.txt")));
    ASSERT_TRUE(kept);
    store.setStack(*kept, QStringLiteral("S"));
    test::FakeWorkspace workspace;
    // Declared after the store and the workspace it works with, so it is destroyed before them.
    PeldaExport owner(&engine, workspace);

    owner.exportStack(&store, QStringLiteral("S"));
    QQuickWindow *chooser = activeChooser();
    ASSERT_TRUE(chooser);
    // Asked from the island, which is no window to centre over: the middle of the screen.
    EXPECT_EQ(chooser->geometry().center(), chooser->screen()->geometry().center());
    EXPECT_EQ(part(chooser, "chooserAccept")->property("text").toString(), QStringLiteral("Exportar aqui"));
    EXPECT_EQ(part(chooser, "chooserCancel")->property("text").toString(), QStringLiteral("Cancelar"));
    press(XK_Down);   // highlights "Destino"
    // Without this step "Destino" stays merely highlighted, and the copy has to land in the home
    // folder itself.
    if (GetParam().openTheHighlightedFolder) {
        press(XK_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return part(chooser, "chooserFolder")->property("text").toString() == home() + QStringLiteral("/Destino");
        }));
    }
    ASSERT_TRUE(QQuickTest::qWaitForPolish(chooser));
    click(part(chooser, "chooserAccept"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.receiptShown(); }));
    // Cleaning matters because the receipt and the opened address are compared as exact text: "."
    // turns home/. into the home folder, while "Destino" gives home/Destino.
    const QString target = QDir::cleanPath(home() + QLatin1Char('/') + QString::fromUtf8(GetParam().expectedFolder));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/nota.txt")));
    // Files in the home folder and both subfolders are added up. With the copy already found in
    // the target, a total of 1 means that it went nowhere else.
    EXPECT_EQ(QDir(home()).entryList(QDir::Files).size() + QDir(home() + QStringLiteral("/Destino")).entryList(QDir::Files).size()
                  + QDir(home() + QStringLiteral("/Outra")).entryList(QDir::Files).size(),
              1);
    EXPECT_EQ(owner.receiptText(), QStringLiteral("1 guardados em ") + target);
    // The folder itself opens, not its parent with the folder selected.
    EXPECT_EQ(workspace.opened, QList<QUrl>{QUrl::fromLocalFile(target)});
    EXPECT_TRUE(workspace.reveals.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ExportThroughTheChooser,
    ::testing::Values(ExportCase{"HighlightedFolderIsNotTheChoice", false, "."},
                      ExportCase{"OpenedFolderIs", true, "Destino"}),
    [](const ::testing::TestParamInfo<ExportCase> &info) { return std::string(info.param.name); });

} // namespace
