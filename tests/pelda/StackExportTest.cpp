/*
 * Exercises exporting a stack into a folder the user picks, at three levels: choosing a free name,
 * copying a list of files and folders, and the whole flow from the folder question to the receipt.
 * The fixture keeps real files in a temporary store and replaces the file manager with a fake that
 * records what was opened. The copy tests call StackExport::copyInto directly and compare its
 * outcome, copied first and failed second, with what is then on disk.
 */
#include "infra/UserDefaults.h"
#include "pelda/PeldaExport.h"
#include "pelda/StackExport.h"
#include "support/BlockedPipeWatch.h"
#include "support/FakeWorkspace.h"
#include "support/FileModes.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace rv;

namespace {

struct NameCase
{
    // Names already present in the folder, separated by '|'; an empty string means the folder
    // starts empty.
    const char *taken;
    const char *name;
    const char *expected;
};

class UniqueNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(UniqueNameTest, AClashingNameGetsTheFirstFreeNumber)
{
    test::TempFolder folder;
    // Without SkipEmptyParts an empty list would still yield one part, an empty name, and the loop
    // would try to create it.
    for (const QString &taken : QString::fromUtf8(GetParam().taken).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        QFile file(folder.file(taken));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(uniqueURL(folder.path(), QString::fromUtf8(GetParam().name)),
              QUrl::fromLocalFile(folder.file(QString::fromUtf8(GetParam().expected))));
}

// The number starts at 2 and goes before the last extension only, hence "archive.tar 2.gz". A
// leading dot does not start an extension, so ".env" becomes ".env 2".
INSTANTIATE_TEST_SUITE_P(Names, UniqueNameTest,
                         ::testing::Values(NameCase{"", "a.txt", "a.txt"}, NameCase{"a.txt", "a.txt", "a 2.txt"},
                                           NameCase{"a.txt|a 2.txt", "a.txt", "a 3.txt"},
                                           NameCase{"README", "README", "README 2"}, NameCase{".env", ".env", ".env 2"},
                                           NameCase{"archive.tar.gz", "archive.tar.gz", "archive.tar 2.gz"}));

class PeldaExportTest : public ::testing::Test
{
protected:
    // A file of the user's named `name`, holding `text`, kept in stack "S".
    PeldaItem keep(const QString &name, const QByteArray &text)
    {
        // Each source file gets a directory of its own, so two files with the same name can be
        // kept: own-1/a.txt and own-2/a.txt.
        const QString own = folder.file(QStringLiteral("own-%1").arg(++m_kept));
        QDir().mkdir(own);
        const QString path = own + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.close();
        const std::optional<PeldaItem> item = store.add(path);
        EXPECT_TRUE(item.has_value());
        store.setStack(*item, QStringLiteral("S"));
        return *item;
    }

    // Runs the flow in its required order: exportStack() only raises the question of where to
    // save, and accept() answers it and starts the copy. The wait keeps the event loop turning
    // until the export is no longer busy, so callers can check files and receipt right away.
    void exportInto(const QString &target)
    {
        owner.exportStack(&store, QStringLiteral("S"));
        EXPECT_TRUE(owner.choosing());
        owner.accept(QUrl::fromLocalFile(target));
        EXPECT_FALSE(owner.choosing());
        EXPECT_TRUE(QTest::qWaitFor([this] { return !owner.busy(); }));
    }

    // The folder itself opens, not its parent with the folder selected.
    void expectFolderOpened(const QString &target) const
    {
        EXPECT_EQ(workspace.opened, QList<QUrl>{QUrl::fromLocalFile(target)});
        EXPECT_TRUE(workspace.reveals.isEmpty());
    }

    static QString read(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the folder exists before the preferences and the store that live in it, and the
    // workspace outlives the export that refers to it.
    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
    PeldaStore store{defaults, scheduler, PeldaStore::Options{folder.file(QStringLiteral("Pelda")), std::nullopt}};
    test::FakeWorkspace workspace;
    PeldaExport owner{nullptr, workspace};

private:
    // Raised before use, so the first source directory is own-1.
    int m_kept = 0;
};

TEST_F(PeldaExportTest, TwoClashingFilesGetNumberedCopiesAndTheFolderOpens)
{
    const QString target = folder.file(QStringLiteral("out"));
    QDir().mkdir(target);
    QFile taken(target + QStringLiteral("/a.txt"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("mine");
    taken.close();
    keep(QStringLiteral("a.txt"), "first");
    keep(QStringLiteral("a.txt"), "second");
    // Taken before the export to show that it copies rather than moves: the same items must be
    // listed afterwards, with their files still in the store.
    const QList<PeldaItem> before = store.items();

    exportInto(target);

    EXPECT_EQ(QDir(target).entryList(QDir::Files, QDir::Name), QStringList({"a 2.txt", "a 3.txt", "a.txt"}));
    EXPECT_EQ(read(target + QStringLiteral("/a.txt")), QStringLiteral("mine"));
    // Compared as a set because the test does not fix which of the two files is copied first, only
    // that both contents arrive.
    EXPECT_EQ(QSet<QString>({read(target + QStringLiteral("/a 2.txt")), read(target + QStringLiteral("/a 3.txt"))}),
              QSet<QString>({QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(store.items(), before);
    for (const PeldaItem &item : before)
        EXPECT_TRUE(QFile::exists(store.filePath(item)));
    expectFolderOpened(target);
    // Where they went stays said, also where no file manager shows the folder.
    EXPECT_TRUE(owner.receiptShown());
    EXPECT_FALSE(owner.receiptWarns());
    EXPECT_EQ(owner.receiptText(), QStringLiteral("2 guardados em ") + target);
    owner.dismissReceipt();
    EXPECT_FALSE(owner.receiptShown());
}

TEST_F(PeldaExportTest, AFailedCopyIsToldAndTheFolderStillOpens)
{
    const QString target = folder.file(QStringLiteral("out"));
    QDir().mkdir(target);
    keep(QStringLiteral("a.txt"), "a");
    const PeldaItem gone = keep(QStringLiteral("b.txt"), "b");
    // Removing the stored file directly leaves its item in the stack with nothing to copy, which
    // makes exactly one of the two copies fail.
    ASSERT_TRUE(QFile::remove(store.filePath(gone)));

    exportInto(target);

    EXPECT_TRUE(owner.receiptShown());
    EXPECT_TRUE(owner.receiptWarns());
    EXPECT_EQ(owner.receiptText(), QStringLiteral("1 guardados. 1 não puderam ser copiados."));
    expectFolderOpened(target);
    owner.dismissReceipt();
    EXPECT_FALSE(owner.receiptShown());
}

TEST_F(PeldaExportTest, CancellingDoesNothing)
{
    keep(QStringLiteral("a.txt"), "a");
    owner.exportStack(&store, QStringLiteral("S"));
    EXPECT_EQ(owner.dialogTitle(), QStringLiteral("Escolha onde salvar a pilha \"S\""));
    owner.cancel();
    EXPECT_FALSE(owner.choosing());
    // An answer that arrives after cancelling must find no pending stack and start nothing.
    owner.accept(QUrl::fromLocalFile(folder.path()));
    EXPECT_FALSE(owner.busy());
    EXPECT_TRUE(workspace.opened.isEmpty());
    EXPECT_TRUE(workspace.reveals.isEmpty());
    // The source lies in own-1, so an a.txt directly in the folder could only have come from an
    // export.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("a.txt"))));
}

TEST(StackExport, AKeptFolderIsCopiedWholeBesideOneOfTheSameName)
{
    test::TempFolder folder;
    QDir(folder.path()).mkpath(QStringLiteral("kept/photos"));
    QFile inside(folder.file(QStringLiteral("kept/photos/p.png")));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    QDir(folder.path()).mkpath(QStringLiteral("out/photos"));
    const StackExport::Outcome outcome = StackExport::copyInto(
        folder.file(QStringLiteral("out")), {{folder.file(QStringLiteral("kept/photos")), QStringLiteral("photos")}});
    // A folder counts as one item, however many files it holds.
    EXPECT_EQ(outcome, (StackExport::Outcome{1, 0}));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("out/photos 2/p.png"))));
    // Still empty, so the copy went beside the existing folder and was not merged into it.
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("out/photos"))).isEmpty());
}

// A pipe is never opened: exported as an item of its own it is a failed copy, and inside a kept
// folder it is left out while the rest is copied; nothing waits for a writer.
TEST(StackExport, APipeIsNeverOpened)
{
    test::TempFolder folder;
    folder.write(QStringLiteral("kept/pasta/a.txt"), "a");
    const QStringList pipes{folder.file(QStringLiteral("kept/fila")), folder.file(QStringLiteral("kept/pasta/fila"))};
    // Opening a pipe for reading blocks until a writer appears, and none ever does here, so a copy
    // that opened one would hang.
    for (const QString &pipe : pipes)
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(folder.file(QStringLiteral("out"))));

    // Started before the copy, since a blocked copyInto() would never return to the lines below.
    test::BlockedPipeWatch watch(pipes);
    const StackExport::Outcome outcome = StackExport::copyInto(
        folder.file(QStringLiteral("out")),
        {{pipes.at(0), QStringLiteral("fila")}, {folder.file(QStringLiteral("kept/pasta")), QStringLiteral("pasta")}});
    watch.finish();
    EXPECT_FALSE(watch.hung());
    // The pipe exported by itself is the one failure. The pipe inside "pasta" is left out without
    // being counted, and the folder still counts as copied.
    EXPECT_EQ(outcome, (StackExport::Outcome{1, 1}));
    // QDir leaves pipes out of a listing unless System is given; without it these checks would
    // pass even if a pipe had been recreated in the output.
    const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
    EXPECT_EQ(QDir(folder.file(QStringLiteral("out"))).entryList(all), QStringList{QStringLiteral("pasta")});
    EXPECT_EQ(QDir(folder.file(QStringLiteral("out/pasta"))).entryList(all), QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(folder.read(QStringLiteral("out/pasta/a.txt")), "a");
}

struct ExportModeCase
{
    const char *name;
    mode_t umask;
    // The mode expected of a plain exported file.
    int file;
    // A file the shelf keeps runnable, and a folder.
    int runnable;
};

// Found by GoogleTest through the argument's namespace, so a failing case is reported by its name
// instead of its raw bytes.
void PrintTo(const ExportModeCase &c, std::ostream *out)
{
    *out << c.name;
}

class ExportedModeTest : public ::testing::TestWithParam<ExportModeCase>
{
};

// The shelf keeps its copies for the owner alone (0600, 0700); what is exported into a folder of
// the user's gets the modes any program's new file there gets, and the shelf's stay as they were.
TEST_P(ExportedModeTest, ExportedCopiesGetTheModesTheUmaskLeavesNewFiles)
{
    // Set before anything is created and held to the end of the test, so the exported copies are
    // made under this mask.
    const test::ScopedUmask mask(GetParam().umask);
    test::TempFolder folder;
    folder.write(QStringLiteral("kept/nota.txt"), "texto");
    folder.write(QStringLiteral("kept/run.sh"), "#!/bin/sh");
    folder.write(QStringLiteral("kept/pasta/sub/dentro.txt"), "x");
    // The mask also affects the files written above, so the shelf's modes are set explicitly to be
    // the same in every case.
    for (const char *file : {"kept/nota.txt", "kept/pasta/sub/dentro.txt"})
        test::setMode(folder.file(QString::fromLatin1(file)), 0600);
    for (const char *runnable : {"kept/run.sh", "kept/pasta", "kept/pasta/sub"})
        test::setMode(folder.file(QString::fromLatin1(runnable)), 0700);
    ASSERT_TRUE(QDir().mkdir(folder.file(QStringLiteral("out"))));

    const StackExport::Outcome outcome =
        StackExport::copyInto(folder.file(QStringLiteral("out")),
                              {{folder.file(QStringLiteral("kept/nota.txt")), QStringLiteral("nota.txt")},
                               {folder.file(QStringLiteral("kept/run.sh")), QStringLiteral("run.sh")},
                               {folder.file(QStringLiteral("kept/pasta")), QStringLiteral("pasta")}});

    EXPECT_EQ(outcome, (StackExport::Outcome{3, 0}));
    EXPECT_EQ(folder.read(QStringLiteral("out/nota.txt")), "texto");
    EXPECT_EQ(folder.read(QStringLiteral("out/pasta/sub/dentro.txt")), "x");
    EXPECT_EQ(test::modeOf(folder.file(QStringLiteral("out/nota.txt"))), GetParam().file);
    EXPECT_EQ(test::modeOf(folder.file(QStringLiteral("out/pasta/sub/dentro.txt"))), GetParam().file);
    EXPECT_EQ(test::modeOf(folder.file(QStringLiteral("out/run.sh"))), GetParam().runnable);
    EXPECT_EQ(test::modeOf(folder.file(QStringLiteral("out/pasta"))), GetParam().runnable);
    EXPECT_EQ(test::modeOf(folder.file(QStringLiteral("out/pasta/sub"))), GetParam().runnable);
    EXPECT_EQ(test::modeOf(folder.file(QStringLiteral("kept/nota.txt"))), 0600);
    EXPECT_EQ(test::modeOf(folder.file(QStringLiteral("kept/run.sh"))), 0700);
}

// Expected modes are 0666 for files and 0777 for runnables and folders, less the bits in the mask:
// 022 leaves 0644 and 0755, and 002 leaves 0664 and 0775. With 077 the result equals the shelf's
// own modes, so the other two rows are the ones that show the modes were not simply carried over.
INSTANTIATE_TEST_SUITE_P(Umasks, ExportedModeTest,
                         ::testing::Values(ExportModeCase{"Usual", 022, 0644, 0755},
                                           ExportModeCase{"GroupShares", 002, 0664, 0775},
                                           ExportModeCase{"OwnerOnly", 077, 0600, 0700}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
