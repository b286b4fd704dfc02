/*
 * Drives the privacy page's backup, restore, erase and crash report actions over a temporary
 * folder, a fake keyring and a fake pasteboard. An action is a conversation: a start call, then
 * answers in a fixed order, with the passphrase before the file for a backup and the file before
 * the passphrase for a restore. The last answer hands the runner a work and a done function, which
 * wait until finishAll, so tests can look at the page in between. Restarts, quits and autostart
 * removals are only recorded. Suspended writes and the pending crash report belong to the whole
 * process, so the fixture clears them afterwards.
 */
#include "settings/PrivacyPageModel.h"

#include "clipboard/ClipboardStore.h"
#include "diagnostics/CrashReporter.h"
#include "infra/StoreWrites.h"
#include "infra/UserDefaults.h"
#include "settings/PassphraseDecision.h"
#include "storage/BackupArchive.h"
#include "storage/BackupCrypto.h"

#include "notch/InLanguage.h"
#include "storage/KeyStores.h"
#include "support/FakeKeyring.h"
#include "support/FakePasteboard.h"
#include "support/ManualScheduler.h"
#include "PendingCrashReport.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QUrl>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>

using namespace rv;

namespace {

// ---- The passphrase prompt's answer ------------------------------------------------------

struct DecisionCase
{
    const char *name;
    // False when the prompt was cancelled; whatever was typed then counts for nothing.
    bool continued;
    QString first;
    QString second;
    // True when the prompt has a second field that must match, as for a backup. When false, the
    // second text is ignored, as for a restore.
    bool confirm;
    // Having no passphrase is nullopt, not an empty string. Empty input gives nullopt as well, so
    // an empty passphrase does not reach the encryption.
    std::optional<QString> passphrase;
    bool warns;
};

class PassphraseDecisionTest : public ::testing::TestWithParam<DecisionCase>
{
};

TEST_P(PassphraseDecisionTest, GivesThePassphraseAsTypedOrNone)
{
    const DecisionCase &c = GetParam();
    const PassphraseDecision decision = PassphraseDecision::decide(c.continued, c.first, c.second, c.confirm);
    EXPECT_EQ(decision.passphrase, c.passphrase);
    EXPECT_EQ(decision.warnMismatch, c.warns);
}

// The same word in two Unicode forms: é as the single U+00E9, and as e followed by the combining
// accent U+0301. QString's == compares code units, so it finds the two different.
const QString composed = QStringLiteral("caf\u00e9");
const QString decomposed = QStringLiteral("cafe\u0301");

// The two fields are matched by what they mean, but the result keeps the first field exactly as
// typed. For "ComposedAgainstDecomposed" the expected passphrase is therefore the decomposed text,
// with no warning. Two empty fields agree, so they give no passphrase and no warning, while empty
// against "x" warns. Spaces are not trimmed: two spaces are a passphrase.
INSTANTIATE_TEST_SUITE_P(
    Cases, PassphraseDecisionTest,
    ::testing::Values(
        DecisionCase{"Cancel", false, QStringLiteral("abc"), QStringLiteral("abc"), true, std::nullopt, false},
        DecisionCase{"Differing", true, QStringLiteral("abc"), QStringLiteral("abd"), true, std::nullopt, true},
        DecisionCase{"BothEmpty", true, QString(), QString(), true, std::nullopt, false},
        DecisionCase{"EmptyAgainstText", true, QString(), QStringLiteral("x"), true, std::nullopt, true},
        DecisionCase{"SpacesKept", true, QStringLiteral("  "), QStringLiteral("  "), true, QStringLiteral("  "),
                     false},
        DecisionCase{"ComposedAgainstDecomposed", true, decomposed, composed, true, decomposed, false},
        DecisionCase{"SingleField", true, QStringLiteral("abc"), QString(), false, QStringLiteral("abc"), false},
        DecisionCase{"SingleFieldEmpty", true, QString(), QString(), false, std::nullopt, false}),
    [](const ::testing::TestParamInfo<DecisionCase> &info) { return std::string(info.param.name); });

// ---- The page's data actions -------------------------------------------------------------

// A worker that runs nothing until told, so a test sees the page while the work is pending.
struct HeldRunner
{
    // Each pair is the work and the function to call once that work has ended.
    QList<QPair<std::function<void()>, std::function<void()>>> jobs;
    // Counts the jobs handed over and does not go down when they finish, so a test can tell that
    // an action queued nothing even after the list was emptied.
    int started = 0;

    void finishAll()
    {
        // A job leaves the list before it runs, and the list is checked again after each one. A
        // job queued from within work or done is therefore run by the same call.
        while (!jobs.isEmpty()) {
            auto [work, done] = jobs.takeFirst();
            work();
            done();
        }
    }
};

const QString passphrase = QStringLiteral("frase secreta");

class PrivacyPageModelTest : public ::testing::Test
{
protected:
    // An erase stops store writes for the whole process, and a crash report taken up stays pending
    // in it. Left in place, either would change the tests that run afterwards.
    ~PrivacyPageModelTest() override
    {
        StoreWrites::reset();
        CrashReporter::discardPending();
    }

    // Builds a page over the fixture's members; the callbacks capture the fixture, so jobs still
    // held by the runner stay usable after the page is gone. Most tests need no clipboard store
    // and leave it null.
    std::unique_ptr<PrivacyPageModel> makePage(ClipboardStore *clipboard = nullptr)
    {
        return std::make_unique<PrivacyPageModel>(PrivacyPageModel::Dependencies{
            DataVault(programFolder(), *keys, keyring.items(), defaults),
            pasteboard,
            clipboard,
            [this](std::function<void()> work, std::function<void()> done) {
                ++runner.started;
                runner.jobs.append({std::move(work), std::move(done)});
            },
            [this](const RestoreHandover &handover) {
                ++restarts;
                handovers.append(handover);
            },
            [this] { ++autostartRemovals; },
            [this] { ++quits; }});
    }

    // This only names the folder. It is not created here, and one test relies on its being absent.
    QString programFolder() const { return home.file(QStringLiteral("RodudoVirer")); }
    void writeProgramFile(const QString &relative, const QByteArray &bytes) const
    {
        home.write(QStringLiteral("RodudoVirer/") + relative, bytes);
    }
    QByteArray programFile(const QString &relative) const { return home.read(QStringLiteral("RodudoVirer/") + relative); }
    QUrl url(const QString &relative) const { return QUrl::fromLocalFile(home.file(relative)); }

    // Runs a whole backup. The secret is given twice because this prompt asks for a confirmation,
    // and finishAll also runs any job that was already waiting, such as a first inventory.
    void backUp(PrivacyPageModel &page, const QString &file, const QString &secret = passphrase)
    {
        page.startBackup();
        page.answerPassphrase(true, secret, secret);
        page.answerFile(url(file));
        runner.finishAll();
    }

    // Runs a whole restore. The file is answered first here, and the second passphrase field stays
    // empty because an existing backup needs no confirmation.
    void restore(PrivacyPageModel &page, const QString &file, const QString &secret)
    {
        page.startRestore();
        page.answerFile(url(file));
        page.answerPassphrase(true, secret, QString());
        runner.finishAll();
    }

    test::InLanguage portuguese{"pt"};
    // Members are built in the order of declaration. The key store is made over the keyring and
    // the preferences lie inside this folder, so both must stay below what they use.
    test::TempFolder home;
    test::FakeKeyring keyring;
    std::unique_ptr<KeychainKeyStore> keys = test::keyStoreOver(keyring);
    UserDefaults defaults{home.file(QStringLiteral("config/prefs.json"))};
    test::FakePasteboard pasteboard;
    HeldRunner runner;
    int restarts = 0;
    QList<RestoreHandover> handovers;
    int autostartRemovals = 0;
    int quits = 0;
};

TEST_F(PrivacyPageModelTest, RestoreWithTheWrongPassphraseChangesNothingAndTheRightOneRestartsOnce)
{
    writeProgramFile(QStringLiteral("focus.json"), "from the backup");
    auto page = makePage();
    page->panelShown();
    // Lets the first inventory finish before the backup, so that the two jobs are not mixed.
    runner.finishAll();
    backUp(*page, QStringLiteral("RodudoVirer.tesmarbackup"));
    ASSERT_EQ(page->vaultStatus(), QStringLiteral("Backup salvo"));
    EXPECT_FALSE(page->vaultFailed());

    // The program's files now differ from the backup in both ways: one has other contents and one
    // is not in it. Any write by the refused restore would show in focus.json.
    writeProgramFile(QStringLiteral("focus.json"), "changed since");
    writeProgramFile(QStringLiteral("extra.txt"), "not in the backup");
    restore(*page, QStringLiteral("RodudoVirer.tesmarbackup"), QStringLiteral("errada"));
    EXPECT_EQ(page->vaultStatus(), QStringLiteral("Senha incorreta"));
    EXPECT_TRUE(page->vaultFailed());
    EXPECT_EQ(programFile(QStringLiteral("focus.json")), "changed since");
    EXPECT_EQ(restarts, 0);

    const QString lineBefore = page->inventoryLine();
    // A longer extra.txt makes the total size differ, so the line has to change even if both
    // inventories count two items. The bytes go from 13 + 17 before to 15 + 46 after the restore.
    QFile::remove(home.file(QStringLiteral("RodudoVirer/extra.txt")));
    writeProgramFile(QStringLiteral("extra.txt"), "a longer file that is not in the backup at all");
    restore(*page, QStringLiteral("RodudoVirer.tesmarbackup"), passphrase);
    EXPECT_EQ(page->vaultStatus(), QStringLiteral("Backup restaurado"));
    EXPECT_FALSE(page->vaultFailed());
    EXPECT_EQ(programFile(QStringLiteral("focus.json")), "from the backup");
    // A restore puts back what the backup holds and does not remove other files, so the folder
    // ends with two items.
    EXPECT_EQ(programFile(QStringLiteral("extra.txt")), "a longer file that is not in the backup at all");
    EXPECT_TRUE(page->inventoryLine().startsWith(QStringLiteral("2 itens"))) << page->inventoryLine().toStdString();
    EXPECT_NE(page->inventoryLine(), lineBefore);
    EXPECT_EQ(restarts, 1);
    // The new run says so on the island and reopens this page.
    EXPECT_EQ(handovers, (QList<RestoreHandover>{{true, true}}));
}

// Switching the language while the page is open shows its inventory line and the last outcome in
// the new language at once.
TEST_F(PrivacyPageModelTest, TheInventoryLineAndTheOutcomeFollowTheLanguage)
{
    writeProgramFile(QStringLiteral("focus.json"), "one");
    auto page = makePage();
    // The inventory queued here is run by the finishAll inside backUp, so the line is filled
    // before the language changes.
    page->panelShown();
    backUp(*page, QStringLiteral("RodudoVirer.tesmarbackup"));
    ASSERT_EQ(page->vaultStatus(), QStringLiteral("Backup salvo"));
    QSignalSpy lines(page.get(), &PrivacyPageModel::inventoryLineChanged);
    QSignalSpy outcomes(page.get(), &PrivacyPageModel::vaultStatusChanged);

    // The language is read from the standard preferences, not from the fixture's own. The signals
    // are counted right after the write, with no event loop run in between, so the page must react
    // within setValue, and once per property.
    UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("en"));
    EXPECT_EQ(lines.count(), 1);
    EXPECT_EQ(outcomes.count(), 1);
    EXPECT_TRUE(page->inventoryLine().startsWith(QStringLiteral("1 items · "))) << page->inventoryLine().toStdString();
    EXPECT_EQ(page->vaultStatus(), QStringLiteral("Backup saved"));

    UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("pt"));
    EXPECT_TRUE(page->inventoryLine().startsWith(QStringLiteral("1 itens · "))) << page->inventoryLine().toStdString();
    EXPECT_EQ(page->vaultStatus(), QStringLiteral("Backup salvo"));
}

TEST_F(PrivacyPageModelTest, ARestoreWhoseWindowClosedMeanwhileRestartsWithoutReopeningIt)
{
    writeProgramFile(QStringLiteral("focus.json"), "from the backup");
    auto page = makePage();
    backUp(*page, QStringLiteral("RodudoVirer.tesmarbackup"));

    page->startRestore();
    page->answerFile(url(QStringLiteral("RodudoVirer.tesmarbackup")));
    page->answerPassphrase(true, passphrase, QString());
    // The page goes away while its restore is still held by the runner. Neither the work nor the
    // done function may depend on the page after this, yet the restart must still be asked for.
    // With no page left, the second flag is false and the new run does not reopen it.
    page.reset();
    runner.finishAll();

    EXPECT_EQ(handovers, (QList<RestoreHandover>{{true, false}}));
}

TEST(RestoreHandover, TravelsAsArgumentsOfTheNewRun)
{
    // The list starts with the program's name, as a real command line does. The pair with both
    // flags false must also come back as a value, so that it stays distinct from a start without
    // any handover.
    for (const RestoreHandover handover : {RestoreHandover{true, true}, RestoreHandover{true, false},
                                           RestoreHandover{false, true}, RestoreHandover{false, false}})
        EXPECT_EQ(RestoreHandover::fromArguments(QStringList{QStringLiteral("rodudovirer")} + handover.arguments()),
                  handover);
    // An ordinary argument, here a link of the program's own scheme, must not be taken for a
    // handover.
    EXPECT_EQ(RestoreHandover::fromArguments({QStringLiteral("rodudovirer"), QStringLiteral("rodudovirer://pelda")}),
              std::nullopt);
}

struct BrokenBackupCase
{
    const char *name;
    QByteArray file;
};

class RefusedRestoreTest : public PrivacyPageModelTest, public ::testing::WithParamInterface<BrokenBackupCase>
{
};

TEST_P(RefusedRestoreTest, FailsWritingNothingAndRestartsNothing)
{
    // The file that was there before, whose contents must survive the refused restore.
    writeProgramFile(QStringLiteral("focus.json"), "mine");
    home.write(QStringLiteral("given.tesmarbackup"), GetParam().file);
    auto page = makePage();

    restore(*page, QStringLiteral("given.tesmarbackup"), passphrase);

    EXPECT_EQ(page->vaultStatus(), QStringLiteral("Falha ao restaurar"));
    EXPECT_TRUE(page->vaultFailed());
    // The archives with a bad path also hold a harmless a.txt. Its absence shows that the archive
    // is refused as a whole, not entry by entry with the good ones written.
    EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"focus.json"});
    EXPECT_EQ(programFile(QStringLiteral("focus.json")), "mine");
    // "../outside.txt", taken from the program folder, would land here, directly in the temporary
    // folder.
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("outside.txt"))));
    // The program keeps running after a refusal, so its stores must still be able to save.
    EXPECT_FALSE(StoreWrites::suspended());
    EXPECT_EQ(restarts, 0);
}

// The two archives with bad paths are sealed with the very passphrase that the test gives, so they
// decrypt and only the check of their entries can refuse them. The expected status is the general
// failure in each case, not the one for a wrong passphrase.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRestoreTest,
    ::testing::Values(
        BrokenBackupCase{"TwentyOneBytes", QByteArray(21, 'x')},
        BrokenBackupCase{"EntryClimbingOut",
                         BackupCrypto::seal(BackupArchive::pack({{QStringLiteral("../outside.txt"), "x"},
                                                                 {QStringLiteral("a.txt"), "a"}}),
                                            passphrase)},
        BrokenBackupCase{"AbsoluteEntry",
                         BackupCrypto::seal(BackupArchive::pack({{QStringLiteral("/etc/x"), "x"},
                                                                 {QStringLiteral("a.txt"), "a"}}),
                                            passphrase)},
        // Opened with its own passphrase, a cut or changed backup is damaged, not a wrong passphrase.
        BrokenBackupCase{"CutShort", BackupCrypto::seal(BackupArchive::pack({{QStringLiteral("a.txt"), "a"}}),
                                                        passphrase)
                                         .chopped(30)},
        BrokenBackupCase{"ByteChanged",
                         [] {
                             QByteArray file = BackupCrypto::seal(
                                 BackupArchive::pack({{QStringLiteral("a.txt"), QByteArray(300, 'a')}}), passphrase);
                             // Flipping one bit with XOR gives a different byte whatever the
                             // sealed value was. Writing a fixed value could by chance leave the
                             // file unchanged.
                             file[file.size() / 2] = char(file.at(file.size() / 2) ^ 0x40);
                             return file;
                         }()}),
    [](const ::testing::TestParamInfo<BrokenBackupCase> &info) { return std::string(info.param.name); });

TEST_F(PrivacyPageModelTest, AMissingProgramFolderBacksUpAsAnEmptyArchive)
{
    auto page = makePage();
    backUp(*page, QStringLiteral("empty.tesmarbackup"));

    EXPECT_EQ(page->vaultStatus(), QStringLiteral("Backup salvo"));
    // Opening the saved file shows that it is a complete backup with no entries, and not an empty
    // file.
    EXPECT_TRUE(BackupArchive::unpack(BackupCrypto::open(home.read(QStringLiteral("empty.tesmarbackup")), passphrase))
                    .empty());
}

TEST_F(PrivacyPageModelTest, AFailingWriteSaysSoAndKeepsTheNoticeUntilTheNextOutcome)
{
    // A plain file stands where the path needs a folder, so the write fails whatever rights the
    // test runs with. A read-only folder would not stop an administrator.
    home.write(QStringLiteral("not-a-folder"), "a file");
    auto page = makePage();
    backUp(*page, QStringLiteral("not-a-folder/RodudoVirer.tesmarbackup"));

    EXPECT_EQ(page->vaultStatus(), QStringLiteral("Falha no backup"));
    EXPECT_TRUE(page->vaultFailed());
}

TEST_F(PrivacyPageModelTest, RowsAreBusyWhileTheWorkerRunsAndNothingChangesBeforeItEnds)
{
    auto page = makePage();
    page->startBackup();
    page->answerPassphrase(true, passphrase, passphrase);
    page->answerFile(url(QStringLiteral("b.tesmarbackup")));

    // The page is busy from the last answer on, before the worker has done anything, and it has no
    // outcome to report yet.
    EXPECT_TRUE(page->busy());
    EXPECT_TRUE(page->vaultStatus().isEmpty());
    // While busy, both starts are ignored and not kept for later: no dialog opens.
    page->startRestore();
    page->startErase();
    EXPECT_TRUE(page->dialog().isEmpty());

    runner.finishAll();
    EXPECT_FALSE(page->busy());
    EXPECT_EQ(page->vaultStatus(), QStringLiteral("Backup salvo"));
}

// Each way of leaving an action early, after one backup has set the notice.
struct CancelCase
{
    const char *name;
    // Takes the page from the start of an action to the point where it is left; the URL names a
    // backup that already exists.
    std::function<void(PrivacyPageModel &, const QUrl &)> leave;
    // The dialog still asked for afterwards, empty in every case but the differing passphrases,
    // which lead to a notice of their own.
    QString dialogAfter;
};

class CancelledActionTest : public PrivacyPageModelTest, public ::testing::WithParamInterface<CancelCase>
{
};

TEST_P(CancelledActionTest, LeavesTheNoticeAndTheFilesAsTheyWere)
{
    auto page = makePage();
    home.write(QStringLiteral("earlier.tesmarbackup"), "earlier");
    backUp(*page, QStringLiteral("first.tesmarbackup"));
    // Taken after the first backup, whose own job is already in the count.
    const int jobsBefore = runner.started;

    GetParam().leave(*page, url(QStringLiteral("earlier.tesmarbackup")));
    // Runs anything that was queued by mistake, so that an unwanted write would show in the
    // earlier file and not stay hidden in the list.
    runner.finishAll();

    EXPECT_EQ(page->vaultStatus(), QStringLiteral("Backup salvo"));
    EXPECT_EQ(page->dialog(), GetParam().dialogAfter);
    EXPECT_EQ(runner.started, jobsBefore);
    EXPECT_EQ(home.read(QStringLiteral("earlier.tesmarbackup")), "earlier");
}

// A file dialog closed without a choice answers with an empty QUrl. The cancelled passphrase
// prompts still pass a valid text, so it is the false flag alone that has to end the action.
INSTANTIATE_TEST_SUITE_P(
    Cases, CancelledActionTest,
    ::testing::Values(
        CancelCase{"BackupPassphrase",
                   [](PrivacyPageModel &page, const QUrl &) {
                       page.startBackup();
                       page.answerPassphrase(false, passphrase, passphrase);
                   },
                   QString()},
        CancelCase{"BackupPassphrasesDiffer",
                   [](PrivacyPageModel &page, const QUrl &) {
                       page.startBackup();
                       page.answerPassphrase(true, QStringLiteral("abc"), QStringLiteral("abd"));
                   },
                   QStringLiteral("mismatch")},
        CancelCase{"BackupSaveDialog",
                   [](PrivacyPageModel &page, const QUrl &) {
                       page.startBackup();
                       page.answerPassphrase(true, passphrase, passphrase);
                       page.answerFile(QUrl());
                   },
                   QString()},
        CancelCase{"RestoreOpenDialog",
                   [](PrivacyPageModel &page, const QUrl &) {
                       page.startRestore();
                       page.answerFile(QUrl());
                   },
                   QString()},
        CancelCase{"RestorePassphrase",
                   [](PrivacyPageModel &page, const QUrl &file) {
                       page.startRestore();
                       page.answerFile(file);
                       page.answerPassphrase(false, passphrase, QString());
                   },
                   QString()},
        CancelCase{"Erase",
                   [](PrivacyPageModel &page, const QUrl &) {
                       page.startErase();
                       page.answerErase(false);
                   },
                   QString()}),
    [](const ::testing::TestParamInfo<CancelCase> &info) { return std::string(info.param.name); });

// The inventory is taken the first time the page shows, not at every showing, and again by a
// saved backup's own work: the line then shows what the backup holds.
TEST_F(PrivacyPageModelTest, TheInventoryIsTakenOncePerPageAndAgainWithASavedBackup)
{
    auto page = makePage();
    page->panelShown();
    // The line stays empty until the job has ended; showing the page does not count files by
    // itself.
    EXPECT_TRUE(page->inventoryLine().isEmpty());
    runner.finishAll();
    EXPECT_EQ(runner.started, 1);
    EXPECT_TRUE(page->inventoryLine().startsWith(QStringLiteral("0 itens · "))) << page->inventoryLine().toStdString();

    page->panelShown();
    writeProgramFile(QStringLiteral("focus.json"), "one");
    backUp(*page, QStringLiteral("b.tesmarbackup"));
    // The first showing started one job, the second none and the backup one, which makes two. A
    // separate inventory job after the backup would make three.
    EXPECT_EQ(runner.started, 2);
    EXPECT_TRUE(page->inventoryLine().startsWith(QStringLiteral("1 itens · "))) << page->inventoryLine().toStdString();
}

struct InventorySizeCase
{
    const char *name;
    const char *language;
    // The system's locale, which writes sizes the other language's way.
    const char *systemLocale;
    const char *expected;
};

// Gives gtest the case's name to print. Without it, gtest would print the raw bytes of the struct,
// whose pointers can change from run to run. It is found through the type's namespace, so it must
// stay beside the struct.
void PrintTo(const InventorySizeCase &c, std::ostream *out)
{
    *out << c.name;
}

class PrivacyPageInventorySize : public ::testing::TestWithParam<InventorySizeCase>
{
};

// Qt reads the system's locale once in a process, so the line is made in a child started afresh
// from this test program with the locale of the other language in its environment.
TEST_P(PrivacyPageInventorySize, ReadsInTheInterfaceLanguageWhateverTheSystemsLocale)
{
    // An unset variable is kept apart from an empty one, so that the end of the test can put back
    // exactly what was there.
    const std::optional<QByteArray> previous =
        qEnvironmentVariableIsSet("LC_ALL") ? std::optional<QByteArray>(qgetenv("LC_ALL")) : std::nullopt;
    // This has to come before the child is started, because the child takes over the environment
    // as it is then.
    qputenv("LC_ALL", GetParam().systemLocale);
    // The "fast" style would only fork, and the child would inherit a system locale that Qt may
    // have read already. "threadsafe" runs the program again from its start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child ends with 0 only if the system's locale really is the one asked for and the line
    // matches. For "pt_BR.UTF-8" the part before the dot, pt_BR, is compared with the locale's
    // name. Without that check, the test could pass with a system locale that proves nothing. The
    // text sent to stderr shows which of the two went wrong.
    EXPECT_EXIT(
        {
            test::InLanguage language(GetParam().language);
            const QString line = PrivacyPageModel::inventoryText({{}, 44'600, 2});
            const bool systemWritesTheOtherWay =
                QLocale::system().name() == QString::fromLatin1(GetParam().systemLocale).section(QLatin1Char('.'), 0, 0);
            std::fputs(qPrintable(systemWritesTheOtherWay ? line : QStringLiteral("the system's locale was not set")),
                       stderr);
            std::_Exit(systemWritesTheOtherWay && line == QString::fromUtf8(GetParam().expected) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // A failed EXPECT_EXIT does not leave the test, so the environment is put back in either case.
    if (previous)
        qputenv("LC_ALL", *previous);
    else
        qunsetenv("LC_ALL");
}

// Sizes count in thousands: 44,600 bytes are 44.6 kB, or 44,6 kB in Portuguese. Each language is
// paired with a system locale that uses the other decimal mark, so a line formatted with the
// system's locale would fail both cases.
INSTANTIATE_TEST_SUITE_P(
    Languages, PrivacyPageInventorySize,
    ::testing::Values(InventorySizeCase{"English", "en", "pt_BR.UTF-8", "0 items · 44.6 kB · 2 keyring keys"},
                      InventorySizeCase{"Portuguese", "pt", "en_US.UTF-8", "0 itens · 44,6 kB · 2 chaves no chaveiro"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrivacyPageModelTest, EraseRemovesEverythingStopsWritesAndQuitsWithoutARestart)
{
    writeProgramFile(QStringLiteral("focus.json"), "{}");
    // A key stored under the program's service name, so that the erase has something to remove
    // from the keyring as well.
    keyring.stored.insert({KeychainKeyStore::programService(), QStringLiteral("clips")}, QByteArray(32, 'k'));
    defaults.setValue(QStringLiteral("rodudovirer.captureCrashes"), false);
    auto page = makePage();

    page->startErase();
    EXPECT_EQ(page->dialog(), QStringLiteral("erase"));
    // Opening the dialog does not erase anything; the work is handed to the runner only with this
    // answer.
    page->answerErase(true);
    EXPECT_TRUE(page->busy());
    runner.finishAll();

    EXPECT_FALSE(QFileInfo::exists(programFolder()));
    EXPECT_TRUE(keyring.stored.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("config/prefs.json"))));
    EXPECT_EQ(autostartRemovals, 1);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(restarts, 0);
    // What the shutdown would write lands nowhere.
    EXPECT_FALSE(StoreWrites::writeAtomically(home.file(QStringLiteral("after.json")), "{}"));
}

// ---- The crash report card ---------------------------------------------------------------

TEST_F(PrivacyPageModelTest, CopyingTheReportIsTheProgramsOwnCopyAndDiscardingIsForTheWholeProcess)
{
    // The report is dereferenced further down, so the test must end here if none is pending. The
    // helper writes the crash file under paths::programFolder(), not under the fixture's folder.
    ASSERT_TRUE(test::takeUpCrashOfThePreviousRun("SIGSEGV at 0x0"));

    test::ManualScheduler scheduler;
    // Declared before the page that is given its address, so it is destroyed after it.
    ClipboardStore clipboard(home.file(QStringLiteral("Clipboard")), home.file(QStringLiteral("runtime")), pasteboard,
                             *keys, scheduler, ClipboardStore::Options{true, false});
    auto page = makePage(&clipboard);
    ASSERT_TRUE(page->hasCrashReport());
    page->copyReport();
    EXPECT_EQ(pasteboard.contents()->text(), *CrashReporter::pending());
    EXPECT_TRUE(page->reportCopied());
    // The store has noted the change count of this very copy, which lets it tell the report apart
    // from something copied in another program.
    EXPECT_EQ(clipboard.lastSelfWriteChangeCount(), pasteboard.changeCount());

    page->discardReport();
    EXPECT_FALSE(page->hasCrashReport());
    EXPECT_FALSE(page->reportCopied());
    // A page made afterwards finds no report either: the discard acts on the process's pending
    // report and does not merely hide the card on one page.
    EXPECT_FALSE(makePage()->hasCrashReport());
}

TEST_F(PrivacyPageModelTest, WithoutAPendingReportThereIsNoCard)
{
    // The pending report is shared by the process, so one taken up elsewhere is dropped before the
    // page is made.
    CrashReporter::discardPending();
    EXPECT_FALSE(makePage()->hasCrashReport());
}

} // namespace
