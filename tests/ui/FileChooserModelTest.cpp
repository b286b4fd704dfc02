/*
 * Drives the file chooser's model as its window would: open it in a mode, type, highlight or
 * activate a row, accept or cancel, then read what it chose. Signal spies tell whether an answer
 * was given at all, which matters because accepting may instead open a folder, ask about replacing
 * a file or report a failure. The fixture works on a real temporary folder, so listing, name
 * clashes and new folders meet the file system. The last table is separate: it checks whether an
 * environment and its installed theme plugins lead to the desktop's own chooser.
 */
#include "ui/FileChooserModel.h"

#include "notch/InLanguage.h"
#include "platform/DesktopFileChooser.h"
#include "support/TempFolder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using rv::FileChooserModel;
using Mode = rv::FileChooserModel::Mode;

namespace {

// A folder with a file, a hidden file and two subfolders, one of them holding a file.
class FileChooserModelTest : public ::testing::Test
{
protected:
    FileChooserModelTest()
    {
        folder.write(QStringLiteral("existing.tesmarbackup"), "earlier");
        folder.write(QStringLiteral(".hidden"), "h");
        // Writing the file also makes "Destino"; "Outra" stays empty.
        folder.write(QStringLiteral("Destino/inside.txt"), "i");
        QDir(folder.path()).mkdir(QStringLiteral("Outra"));
    }

    void open(Mode mode, const QString &proposed = QString())
    {
        chooser.open(mode, QStringLiteral("Título"), QUrl::fromLocalFile(folder.path()), proposed);
    }

    // Folder rows get a trailing "/", so a single list comparison checks names, kinds and order
    // together.
    QStringList rowNames() const
    {
        QStringList names;
        for (const QVariant &row : chooser.rows())
            names.append(row.toMap().value(QStringLiteral("name")).toString()
                         + (row.toMap().value(QStringLiteral("folder")).toBool() ? QStringLiteral("/") : QString()));
        return names;
    }

    // Folders must be asked for with their "/", as in "Destino/". A name that is not listed gives
    // -1.
    int rowOf(const QString &name) const { return int(rowNames().indexOf(name)); }

    // The language is set before the chooser is built, and the spies follow the chooser they
    // watch, so they are destroyed before it.
    rv::test::InLanguage portuguese{"pt"};
    rv::test::TempFolder folder;
    FileChooserModel chooser;
    QSignalSpy accepted{&chooser, &FileChooserModel::accepted};
    QSignalSpy rejected{&chooser, &FileChooserModel::rejected};
};

TEST_F(FileChooserModelTest, ListsFoldersFirstWithoutHiddenEntriesAndOnlyFoldersWhenAskingForOne)
{
    open(Mode::OpenFile);
    EXPECT_EQ(rowNames(), (QStringList{"Destino/", "Outra/", "existing.tesmarbackup"}));
    // The same chooser is opened again in another mode, so its rows must be listed anew, without
    // the file.
    open(Mode::Folder);
    EXPECT_EQ(rowNames(), (QStringList{"Destino/", "Outra/"}));
}

// What the save chooser gives back for a typed name, after the user's steps.
struct SaveCase
{
    const char *name;
    // Runs after opening and before typing; `destino` is the current row of the "Destino" folder.
    std::function<void(FileChooserModel &, int destino)> steps;
    QString typed;
    const char *expected;   // relative to the folder; empty: nothing chosen yet
};

void PrintTo(const SaveCase &c, std::ostream *os)
{
    *os << c.name;
}

class SavingATypedName : public FileChooserModelTest, public ::testing::WithParamInterface<SaveCase>
{
};

TEST_P(SavingATypedName, GivesTheFolderShownJoinedWithTheName)
{
    open(Mode::SaveFile, QStringLiteral("RodudoVirer.tesmarbackup"));
    // The steps come before the typing because opening a folder can change the name field; this
    // way the field holds the typed name when it is accepted.
    GetParam().steps(chooser, rowOf(QStringLiteral("Destino/")));
    chooser.setFileName(GetParam().typed);
    chooser.accept();

    const QString expected = QString::fromUtf8(GetParam().expected);
    // The signal is counted first: an empty expectation means that no answer was given, so there
    // is no file to compare.
    ASSERT_EQ(accepted.count(), expected.isEmpty() ? 0 : 1);
    if (!expected.isEmpty())
        EXPECT_EQ(chooser.selectedFile(), QUrl::fromLocalFile(folder.file(expected)));
}

// A repeated extension is dropped once, whatever its case, and the first spelling stays:
// "meu.TesmarBackup.tesmarbackup" gives "meu.TesmarBackup". A different extension before the last
// is part of the name, so "meu.txt.tesmarbackup" is left whole, and so is
// ".tesmarbackup.tesmarbackup", where nothing stands before the first one. An existing folder's
// name, a path through a missing folder and a blank name give no answer.
INSTANTIATE_TEST_SUITE_P(
    Names, SavingATypedName,
    ::testing::Values(
        SaveCase{"NewName", [](FileChooserModel &, int) {}, "meu.tesmarbackup", "meu.tesmarbackup"},
        SaveCase{"SpacesAroundAreNotPartOfTheName", [](FileChooserModel &, int) {}, "  meu.tesmarbackup ",
                 "meu.tesmarbackup"},
        SaveCase{"InsideAnOpenedFolder", [](FileChooserModel &c, int destino) { c.activate(destino); },
                 "meu.tesmarbackup", "Destino/meu.tesmarbackup"},
        // A highlighted folder is not where the file goes: only an opened one is.
        SaveCase{"BesideAHighlightedFolder", [](FileChooserModel &c, int destino) { c.choose(destino); },
                 "meu.tesmarbackup", "meu.tesmarbackup"},
        SaveCase{"RelativePath", [](FileChooserModel &, int) {}, "Outra/meu.tesmarbackup", "Outra/meu.tesmarbackup"},
        SaveCase{"FolderNameOpensIt", [](FileChooserModel &, int) {}, "Destino", ""},
        SaveCase{"IntoAFolderThatIsNotThere", [](FileChooserModel &, int) {}, "Nenhuma/meu.tesmarbackup", ""},
        SaveCase{"EmptyName", [](FileChooserModel &, int) {}, "   ", ""},
        // The extension typed over the selected stem, before the one the field kept.
        SaveCase{"ExtensionTypedOverTheStem", [](FileChooserModel &, int) {}, "meu.tesmarbackup.tesmarbackup",
                 "meu.tesmarbackup"},
        SaveCase{"ExtensionTypedInOtherCase", [](FileChooserModel &, int) {}, "meu.TesmarBackup.tesmarbackup",
                 "meu.TesmarBackup"},
        SaveCase{"ExtensionTypedIntoAFolder", [](FileChooserModel &, int) {}, "Outra/meu.tesmarbackup.tesmarbackup",
                 "Outra/meu.tesmarbackup"},
        SaveCase{"AnotherExtensionBeforeTheKeptOne", [](FileChooserModel &, int) {}, "meu.txt.tesmarbackup",
                 "meu.txt.tesmarbackup"},
        SaveCase{"ADotFileNamedAsTheExtension", [](FileChooserModel &, int) {}, ".tesmarbackup.tesmarbackup",
                 ".tesmarbackup.tesmarbackup"}),
    [](const ::testing::TestParamInfo<SaveCase> &info) { return std::string(info.param.name); });

TEST_F(FileChooserModelTest, SavingProposesTheNameAndOpensAFolderNamedInTheField)
{
    open(Mode::SaveFile, QStringLiteral("RodudoVirer.tesmarbackup"));
    EXPECT_EQ(chooser.fileName(), QStringLiteral("RodudoVirer.tesmarbackup"));
    EXPECT_EQ(chooser.acceptLabel(), QStringLiteral("Salvar"));

    chooser.setFileName(QStringLiteral("Destino"));
    // Accepting a folder's name goes into that folder and empties the field instead of answering,
    // so the user can still name the file there.
    chooser.accept();
    EXPECT_EQ(chooser.folder(), folder.file(QStringLiteral("Destino")));
    EXPECT_TRUE(chooser.fileName().isEmpty());
    EXPECT_TRUE(chooser.opened());
}

TEST_F(FileChooserModelTest, SavingOverAnExistingFileAsksAndOnlyReplacesWhenTold)
{
    open(Mode::SaveFile);
    chooser.setFileName(QStringLiteral("existing.tesmarbackup"));
    chooser.accept();
    EXPECT_EQ(chooser.replaceQuestion(), QStringLiteral("\"existing.tesmarbackup\" já existe. Deseja substituí-lo?"));
    EXPECT_EQ(accepted.count(), 0);
    // Enter again while the question shows answers nothing.
    chooser.accept();
    EXPECT_EQ(accepted.count(), 0);

    chooser.answerReplace(false);
    EXPECT_TRUE(chooser.replaceQuestion().isEmpty());
    EXPECT_TRUE(chooser.opened());
    EXPECT_EQ(accepted.count(), 0);

    // Refusing left the name in the field, so accepting asks again; the count below is 1 because
    // only the "yes" answers.
    chooser.accept();
    chooser.answerReplace(true);
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(chooser.selectedFile(), QUrl::fromLocalFile(folder.file(QStringLiteral("existing.tesmarbackup"))));
    EXPECT_FALSE(chooser.opened());
}

TEST_F(FileChooserModelTest, SavingOverAnExistingFileWithTheExtensionTypedTwiceAsksAboutThatFile)
{
    open(Mode::SaveFile, QStringLiteral("RodudoVirer.tesmarbackup"));
    // The repeated extension has to be dropped before looking for an existing file. Otherwise the
    // longer name would not be found, and "existing.tesmarbackup" would be replaced without a
    // question.
    chooser.setFileName(QStringLiteral("existing.tesmarbackup.tesmarbackup"));
    chooser.accept();
    EXPECT_EQ(chooser.replaceQuestion(), QStringLiteral("\"existing.tesmarbackup\" já existe. Deseja substituí-lo?"));
    chooser.answerReplace(true);
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(chooser.selectedFile(), QUrl::fromLocalFile(folder.file(QStringLiteral("existing.tesmarbackup"))));
}

TEST_F(FileChooserModelTest, OpeningTakesTheTypedOrActivatedFileAndSaysWhenItIsNotThere)
{
    open(Mode::OpenFile);
    EXPECT_EQ(chooser.acceptLabel(), QStringLiteral("Abrir"));
    chooser.setFileName(QStringLiteral("missing.tesmarbackup"));
    chooser.accept();
    EXPECT_EQ(chooser.failure(), QStringLiteral("Não encontrado"));
    EXPECT_EQ(accepted.count(), 0);

    // Editing the name takes back the failure, which was about the earlier name.
    chooser.setFileName(QString());
    EXPECT_TRUE(chooser.failure().isEmpty());
    // Activating a file row is an answer in itself; no accept() follows.
    chooser.activate(rowOf(QStringLiteral("existing.tesmarbackup")));
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(chooser.selectedFile(), QUrl::fromLocalFile(folder.file(QStringLiteral("existing.tesmarbackup"))));
}

TEST_F(FileChooserModelTest, AFolderIsTheOneShownNeverTheHighlightedRow)
{
    open(Mode::Folder);
    // choose() only highlights the row, while activate(), used below, goes into the folder and so
    // changes the answer.
    chooser.choose(rowOf(QStringLiteral("Outra/")));
    chooser.accept();
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(chooser.selectedFolder(), QUrl::fromLocalFile(folder.path()));

    open(Mode::Folder);
    chooser.activate(rowOf(QStringLiteral("Destino/")));
    chooser.accept();
    // The spy counts across both openings, so the second answer makes two.
    ASSERT_EQ(accepted.count(), 2);
    EXPECT_EQ(chooser.selectedFolder(), QUrl::fromLocalFile(folder.file(QStringLiteral("Destino"))));
}

TEST_F(FileChooserModelTest, NewFolderOpensTheFolderItMade)
{
    open(Mode::SaveFile);
    EXPECT_TRUE(chooser.makeFolder(QStringLiteral("Backups")));
    EXPECT_EQ(chooser.folder(), folder.file(QStringLiteral("Backups")));
    // Looks on the disk itself, since the model's folder alone would not prove that one was made.
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("Backups"))).isDir());
    EXPECT_TRUE(chooser.failure().isEmpty());
}

// A new folder that cannot be made, and what the chooser says about it.
struct NewFolderClash
{
    const char *name;
    // The interface language for this case, which decides the wording of the failure.
    const char *language;
    const char *typed;
    const char *failure;
};

void PrintTo(const NewFolderClash &c, std::ostream *os)
{
    *os << c.name;
}

class NewFolderThatCannotBeMade : public FileChooserModelTest, public ::testing::WithParamInterface<NewFolderClash>
{
};

TEST_P(NewFolderThatCannotBeMade, SaysWhyUntilItsFieldIsPutAway)
{
    // Takes over from the fixture's Portuguese for this test; being local, it goes away before the
    // fixture's own.
    const rv::test::InLanguage language(GetParam().language);
    open(Mode::SaveFile);
    EXPECT_FALSE(chooser.makeFolder(QString::fromUtf8(GetParam().typed)));
    EXPECT_EQ(chooser.failure().toStdString(), GetParam().failure);
    // A failed attempt must leave the chooser in the folder it was showing.
    EXPECT_EQ(chooser.folder(), folder.path());

    // The spy starts after the failure was set, so the one change it counts is the clearing.
    QSignalSpy failureChanged(&chooser, &FileChooserModel::failureChanged);
    chooser.putAwayNewFolder();
    EXPECT_TRUE(chooser.failure().isEmpty());
    EXPECT_EQ(failureChanged.count(), 1);
}

// Only a folder of the same name gets the message that names it; a file in the way, a path such as
// "Destino/novo" and a blank name share the general one. Spaces around the name are dropped first,
// so " Destino " clashes and is quoted as "Destino".
INSTANTIATE_TEST_SUITE_P(
    Names, NewFolderThatCannotBeMade,
    ::testing::Values(NewFolderClash{"AFolderOfThatName", "pt", "Destino", "A pasta \"Destino\" já existe."},
                      NewFolderClash{"AFolderOfThatNameInEnglish", "en", " Destino ", "The folder \"Destino\" already exists."},
                      NewFolderClash{"AFileOfThatName", "pt", "existing.tesmarbackup", "Não foi possível criar a pasta."},
                      NewFolderClash{"ANameThroughAFolder", "pt", "Destino/novo", "Não foi possível criar a pasta."},
                      NewFolderClash{"NoName", "en", "  ", "The folder couldn't be created."}),
    [](const ::testing::TestParamInfo<NewFolderClash> &info) { return std::string(info.param.name); });

TEST_F(FileChooserModelTest, AFreshNewFolderFieldStartsWithoutTheEarlierFailure)
{
    open(Mode::SaveFile);
    ASSERT_FALSE(chooser.makeFolder(QStringLiteral("Destino")));
    ASSERT_FALSE(chooser.failure().isEmpty());

    // Starting again proposes a name for the field and clears the message left by the earlier
    // attempt.
    EXPECT_EQ(chooser.startNewFolder(), QStringLiteral("Nova pasta"));
    EXPECT_TRUE(chooser.failure().isEmpty());
}

struct StemCase
{
    const char *name;
    qsizetype stem;
};

// The quotes keep the empty name visible in a failure message.
void PrintTo(const StemCase &c, std::ostream *os)
{
    *os << '"' << c.name << '"';
}

class NameStem : public ::testing::TestWithParam<StemCase>
{
};

TEST_P(NameStem, IsTheNameWithoutItsLastExtension)
{
    EXPECT_EQ(FileChooserModel::stemLength(QString::fromUtf8(GetParam().name)), GetParam().stem);
}

// The stem ends at the last dot, so "archive.tar.gz" gives 11, but a leading dot starts no
// extension: ".bashrc" keeps all 7. Lengths count QString characters, not UTF-8 bytes, so
// "Relatório de março" is 18 despite its accents. The cases go by number because these names hold
// dots and spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Names, NameStem,
    ::testing::Values(StemCase{"RodudoVirer.tesmarbackup", 11}, StemCase{"meu-backup", 10}, StemCase{".bashrc", 7},
                      StemCase{".hidden.txt", 7}, StemCase{"archive.tar.gz", 11}, StemCase{"nota.", 4},
                      StemCase{"Relatório de março.pdf", 18}, StemCase{"", 0}));

TEST_F(FileChooserModelTest, TheProposedNameIsSelectedWithoutItsExtension)
{
    open(Mode::SaveFile, QStringLiteral("RodudoVirer.tesmarbackup"));
    EXPECT_EQ(chooser.nameStemLength(), 11);
    // When opening a file, even a proposed name leaves nothing to select.
    open(Mode::OpenFile, QStringLiteral("RodudoVirer.tesmarbackup"));
    EXPECT_EQ(chooser.nameStemLength(), 0);
}

// The same chooser asked first for a file to save, then for a folder (the window stays made).
TEST_F(FileChooserModelTest, TheAcceptButtonFollowsEachNewQuestion)
{
    open(Mode::SaveFile);
    // Saving needs a name and none was proposed. For a folder, below, the one shown is already an
    // answer.
    EXPECT_FALSE(chooser.canAccept());
    chooser.cancel();

    QSignalSpy canAccept(&chooser, &FileChooserModel::canAcceptChanged);
    open(Mode::Folder);
    EXPECT_TRUE(chooser.canAccept());
    // Without the signal a button bound to canAccept would keep its old state; how often it is
    // sent does not matter.
    EXPECT_GE(canAccept.count(), 1);
}

TEST_F(FileChooserModelTest, CancellingGivesNothing)
{
    open(Mode::SaveFile, QStringLiteral("RodudoVirer.tesmarbackup"));
    chooser.cancel();
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(accepted.count(), 0);
    // The proposed name must not pass for a choice after cancelling.
    EXPECT_TRUE(chooser.selectedFile().isEmpty());
    EXPECT_FALSE(chooser.opened());
}

// Does not use the fixture, which sets Portuguese before building its chooser.
TEST(FileChooserModelInEnglish, SpeaksTheInterfaceLanguage)
{
    const rv::test::InLanguage english("en");
    rv::test::TempFolder folder;
    folder.write(QStringLiteral("a.txt"), "a");
    FileChooserModel chooser;
    chooser.open(Mode::SaveFile, QStringLiteral("Title"), QUrl::fromLocalFile(folder.path()), QStringLiteral("a.txt"));
    EXPECT_EQ(chooser.acceptLabel(), QStringLiteral("Save"));
    chooser.accept();
    EXPECT_EQ(chooser.replaceQuestion(), QStringLiteral("\"a.txt\" already exists. Do you want to replace it?"));
    // The replace question is still unanswered when the chooser is opened again, and the label
    // must follow the new mode all the same.
    chooser.open(Mode::OpenFile, QStringLiteral("Title"), QUrl::fromLocalFile(folder.path()));
    EXPECT_EQ(chooser.acceptLabel(), QStringLiteral("Open"));
}

// Which chooser Qt shows, by the environment it starts in and the theme plugins installed.
struct ThemeCase
{
    const char *name;
    // Each entry is written NAME=value.
    QStringList environment;
    QStringList installed;
    bool desktopChooser;
};

class DesktopChooser : public ::testing::TestWithParam<ThemeCase>
{
};

TEST_P(DesktopChooser, FollowsTheThemeQtLoads)
{
    QProcessEnvironment environment;
    // Splits at the first "=" only, so a value may itself contain one.
    for (const QString &pair : GetParam().environment)
        environment.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    const QStringList installed = GetParam().installed;
    // The environment is built from nothing and the plugin lookup is answered from the case's
    // list, so the result does not depend on the desktop or plugins of the machine running the
    // test.
    EXPECT_EQ(rv::platform::desktopFileChooser(environment, [&](const QString &theme) { return installed.contains(theme); }),
              GetParam().desktopChooser);
}

const QStringList both{"gtk3", "xdgdesktopportal"};

// A theme asked for by name comes before the desktop's, if it is installed: qt6ct on GNOME gives
// false when present, but when missing the choice falls back to GNOME's and gives true. GNOME
// without the gtk3 plugin gives false. The desktop may be one entry of a list, as in
// "ubuntu:GNOME", and SNAP alone turns the bare environment's false into true.
INSTANTIATE_TEST_SUITE_P(
    Themes, DesktopChooser,
    ::testing::Values(ThemeCase{"BareXServer", {}, both, false},
                      ThemeCase{"Gnome", {"XDG_CURRENT_DESKTOP=GNOME"}, both, true},
                      ThemeCase{"GnomeWithoutTheGtkTheme", {"XDG_CURRENT_DESKTOP=GNOME"}, {}, false},
                      ThemeCase{"UbuntuSession", {"XDG_CURRENT_DESKTOP=ubuntu:GNOME"}, both, true},
                      ThemeCase{"Xfce", {"XDG_CURRENT_DESKTOP=XFCE"}, both, true},
                      ThemeCase{"OldGnomeSession", {"DESKTOP_SESSION=gnome"}, both, true},
                      ThemeCase{"Kde", {"XDG_CURRENT_DESKTOP=KDE"}, both, false},
                      ThemeCase{"AskedForThePortal", {"QT_QPA_PLATFORMTHEME=xdgdesktopportal"}, both, true},
                      ThemeCase{"AskedForGtkOnKde", {"QT_QPA_PLATFORMTHEME=gtk3", "XDG_CURRENT_DESKTOP=KDE"}, both, true},
                      ThemeCase{"AskedForAnotherThemeOnGnome", {"QT_QPA_PLATFORMTHEME=qt6ct", "XDG_CURRENT_DESKTOP=GNOME"},
                                {"gtk3", "qt6ct"}, false},
                      ThemeCase{"AskedForAMissingThemeOnGnome", {"QT_QPA_PLATFORMTHEME=qt6ct", "XDG_CURRENT_DESKTOP=GNOME"},
                                both, true},
                      ThemeCase{"Snap", {"SNAP=/snap/rodudovirer/1"}, both, true}),
    [](const ::testing::TestParamInfo<ThemeCase> &info) { return std::string(info.param.name); });

} // namespace
