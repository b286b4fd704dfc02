/*
 * Checks the menus that a PeldaSectionModel offers for items and stacks, and what choosing an
 * entry does. Files are added to the IslandRig's store, a menu is read as a list of maps, and an
 * entry is chosen by its action string. The effects are then read from the store, the pasteboard
 * or the fakes: FakeWorkspace records what was opened and revealed, and FakeImageActions holds
 * each image action until the test finishes it. Items are passed around as copies, so a test reads
 * an item again after changing it.
 */
#include "support/FakeImageActions.h"
#include "infra/ShownText.h"
#include "notch/IslandRig.h"
#include "pelda/PeldaSectionModel.h"
#include "support/FakeWorkspace.h"

#include <QFile>
#include <QMimeData>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace rv;

namespace {

// Reduces a menu to its action strings in order, separators included, so that a whole menu can be
// compared in one line.
QStringList actions(const QVariantList &entries)
{
    QStringList actions;
    for (const QVariant &entry : entries)
        actions.append(entry.toMap().value(QStringLiteral("action")).toString());
    return actions;
}

// The nested entries under the first entry with this action, or an empty list when there is none.
QVariantList submenu(const QVariantList &entries, const QString &action)
{
    for (const QVariant &entry : entries) {
        if (entry.toMap().value(QStringLiteral("action")).toString() == action)
            return entry.toMap().value(QStringLiteral("items")).toList();
    }
    return {};
}

class PeldaMenuTest : public ::testing::Test
{
protected:
    // Runs once the rig and the model both exist; the host connects the section to the island,
    // whose toast one of the tests reads.
    PeldaMenuTest() { section.setHost(rig.model.peldaHost()); }

    // A file of the user's, kept in the Pelda; `stack` puts it in a stack.
    PeldaItem keep(const QString &name, const std::optional<QString> &stack = std::nullopt)
    {
        // The prefix tells the user's own file from the kept copy, so tests can check that the
        // original is still there after the copy is removed.
        const QString path = rig.folder.file(QStringLiteral("own-") + name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("bytes of " + name.toUtf8());
        file.close();
        const std::optional<PeldaItem> item = rig.pelda.add(path);
        EXPECT_TRUE(item.has_value());
        if (stack)
            rig.pelda.setStack(*item, stack);
        // add() returned the item before it had a stack, so the store's present version is handed
        // back instead.
        return current(*item);
    }

    // Finds the item by its identifier, because the copy a test holds does not follow later
    // changes. An item that is no longer kept comes back as it was passed in, so removal has to be
    // checked through items() and not through this.
    PeldaItem current(const PeldaItem &item) const
    {
        for (const PeldaItem &kept : rig.pelda.items()) {
            if (kept.id == item.id)
                return kept;
        }
        return item;
    }

    static QString id(const PeldaItem &item) { return item.id.toString(QUuid::WithoutBraces).toUpper(); }

    test::IslandRig rig;
    test::FakeWorkspace workspace;
    test::FakeImageActions images;
    // Held by pointer so that a test can destroy the model while an image action is still running.
    // It is declared after the services it uses and is therefore destroyed before them.
    std::unique_ptr<PeldaSectionModel> withImages = std::make_unique<PeldaSectionModel>(
        rig.scheduler, rig.defaults, PeldaSectionModel::Services{rig.pasteboard, workspace, &images});
    // Refers to the object owned above, so it must not be used after withImages.reset().
    PeldaSectionModel &section = *withImages;
};

TEST_F(PeldaMenuTest, AnItemsEntriesComeInOrder)
{
    const PeldaItem item = keep(QStringLiteral("notes.pdf"));
    EXPECT_EQ(actions(section.itemMenu(id(item))),
              QStringList({"share", "separator", "peek", "open", "reveal", "separator", "stack", "separator", "remove"}));
}

// A file name and whether its menu should hold the image entries.
struct ImageCase
{
    const char *name;
    bool imageEntries;
};

class PeldaImageMenuTest : public PeldaMenuTest, public ::testing::WithParamInterface<ImageCase>
{
};

// Runs once for each name below. The two expected menus differ only in the group with
// removeBackground and convert, which stands just before the last separator.
TEST_P(PeldaImageMenuTest, ImageEntriesFollowTheExtension)
{
    const PeldaItem item = keep(QString::fromUtf8(GetParam().name));
    const QVariantList entries = section.itemMenu(id(item));
    const QStringList withImage{"share", "separator", "peek", "open", "reveal", "separator", "stack",
                                "separator", "removeBackground", "convert", "separator", "remove"};
    const QStringList without{"share", "separator", "peek", "open", "reveal", "separator", "stack", "separator", "remove"};
    EXPECT_EQ(actions(entries), GetParam().imageEntries ? withImage : without);
    if (GetParam().imageEntries) {
        const QVariantList formats = submenu(entries, QStringLiteral("convert"));
        EXPECT_EQ(actions(formats), QStringList({"convert.png", "convert.jpeg"}));
        EXPECT_EQ(formats.at(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("PNG"));
        EXPECT_EQ(formats.at(1).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("JPEG"));
    }

    // Without image actions there are no image entries at all.
    PeldaSectionModel plain(rig.scheduler, rig.defaults, PeldaSectionModel::Services{rig.pasteboard, workspace});
    plain.setHost(rig.model.peldaHost());
    EXPECT_EQ(actions(plain.itemMenu(id(item))), without);
}

// Foto.JPG shows that case does not matter. scan.tiff is accepted and scan.tif is not, so the
// extension has to be one of the listed spellings; changing that list means changing these cases
// too.
INSTANTIATE_TEST_SUITE_P(Names, PeldaImageMenuTest,
                         ::testing::Values(ImageCase{"Foto.JPG", true}, ImageCase{"scan.tiff", true},
                                           ImageCase{"scan.tif", false}, ImageCase{"notes.pdf", false}));

TEST_F(PeldaMenuTest, ALooseItemsStackSubmenuListsEveryStackAndNewStack)
{
    // Each stack comes into being with its first file, so A is older than B.
    keep(QStringLiteral("a.txt"), QStringLiteral("A"));
    keep(QStringLiteral("b.txt"), QStringLiteral("B"));
    const PeldaItem loose = keep(QStringLiteral("c.txt"));
    const QVariantList entries = section.stackSubmenu(id(loose));
    // The store's order: the newest first.
    EXPECT_EQ(actions(entries), QStringList({"stack.B", "stack.A", "newStack"}));
    EXPECT_EQ(entries.at(1).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("A"));
    // The same entries have to appear whether the submenu is asked for alone or read out of the
    // item's menu.
    EXPECT_EQ(submenu(section.itemMenu(id(loose)), QStringLiteral("stack")), entries);
}

TEST_F(PeldaMenuTest, AStackedItemsSubmenuListsTheOtherStacksAndTakesItOut)
{
    keep(QStringLiteral("a.txt"), QStringLiteral("A"));
    const PeldaItem inB = keep(QStringLiteral("b.txt"), QStringLiteral("B"));
    keep(QStringLiteral("c.txt"), QStringLiteral("C"));
    // B is missing because the item is already in it. The others come newest first, C before A,
    // and only a stacked item gets the entry that takes it out.
    EXPECT_EQ(actions(section.stackSubmenu(id(inB))), QStringList({"stack.C", "stack.A", "newStack", "separator", "unstack"}));

    section.chooseItemEntry(id(inB), QStringLiteral("stack.C"));
    EXPECT_EQ(current(inB).stack, QStringLiteral("C"));
    section.chooseItemEntry(id(inB), QStringLiteral("unstack"));
    EXPECT_EQ(current(inB).stack, std::nullopt);
}

TEST_F(PeldaMenuTest, OpenRevealAndRemoveActOnTheKeptCopyOnly)
{
    const PeldaItem item = keep(QStringLiteral("a.txt"));
    // Taken while the item is still kept, so the path can be checked after the removal.
    const QString copy = rig.pelda.filePath(item);
    section.chooseItemEntry(id(item), QStringLiteral("open"));
    section.chooseItemEntry(id(item), QStringLiteral("reveal"));
    EXPECT_EQ(workspace.opened, QList<QUrl>{QUrl::fromLocalFile(copy)});
    // One reveal with one path: each inner list holds the files of a single call.
    EXPECT_EQ(workspace.reveals, QList<QStringList>{{copy}});

    section.chooseItemEntry(id(item), QStringLiteral("remove"));
    EXPECT_TRUE(rig.pelda.items().isEmpty());
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(rig.folder.file(QStringLiteral("own-a.txt"))));
}

TEST_F(PeldaMenuTest, TheStackMenuRevealsUngroupsAndDeletesOnlyTheCopies)
{
    // The stack's menu is the same for every stack, so it takes no name; the name is given when an
    // entry is chosen.
    EXPECT_EQ(actions(section.stackMenu()), QStringList({"export", "reveal", "rename", "ungroup", "separator", "delete"}));
    const PeldaItem a = keep(QStringLiteral("a.txt"), QStringLiteral("S"));
    const PeldaItem b = keep(QStringLiteral("b.txt"), QStringLiteral("S"));
    const PeldaItem other = keep(QStringLiteral("c.txt"), QStringLiteral("T"));

    section.chooseStackEntry(QStringLiteral("S"), QStringLiteral("reveal"));
    ASSERT_EQ(workspace.reveals.size(), 1);
    // Compared as sets, since the order of the files within one reveal does not matter here. A
    // single call must carry both.
    EXPECT_EQ(QSet<QString>(workspace.reveals.at(0).cbegin(), workspace.reveals.at(0).cend()),
              QSet<QString>({rig.pelda.filePath(a), rig.pelda.filePath(b)}));

    section.chooseStackEntry(QStringLiteral("S"), QStringLiteral("delete"));
    // Only the file in T remains, so deleting one stack leaves the others alone.
    EXPECT_EQ(rig.pelda.items().size(), 1);
    EXPECT_FALSE(QFile::exists(rig.pelda.filePath(a)));
    EXPECT_FALSE(QFile::exists(rig.pelda.filePath(b)));
    EXPECT_TRUE(QFile::exists(rig.folder.file(QStringLiteral("own-a.txt"))));
    EXPECT_TRUE(QFile::exists(rig.folder.file(QStringLiteral("own-b.txt"))));

    section.chooseStackEntry(QStringLiteral("T"), QStringLiteral("ungroup"));
    // Ungrouping removes the stack's name from the file but keeps the copy, unlike delete.
    EXPECT_EQ(current(other).stack, std::nullopt);
    EXPECT_TRUE(QFile::exists(rig.pelda.filePath(other)));
}

TEST_F(PeldaMenuTest, AnImageResultIsRevealedAndNeverKept)
{
    const PeldaItem item = keep(QStringLiteral("Foto.png"));
    section.chooseItemEntry(id(item), QStringLiteral("removeBackground"));
    section.chooseItemEntry(id(item), QStringLiteral("convert.jpeg"));
    ASSERT_EQ(images.calls.size(), 2);
    EXPECT_EQ(images.calls.at(0).action, QStringLiteral("removeBackground"));
    // The part after "convert." is what the image service receives as its action.
    EXPECT_EQ(images.calls.at(1).action, QStringLiteral("jpeg"));
    EXPECT_EQ(images.calls.at(1).sourcePath, rig.pelda.filePath(item));
    // Both actions have been asked for but neither has finished, so there is no result to reveal
    // yet.
    EXPECT_TRUE(workspace.reveals.isEmpty());

    images.finish(0, rig.folder.file(QStringLiteral("Foto-sem-fundo.png")));
    // An action that ends without a file reveals nothing, so the list below holds only the first
    // result.
    images.finish(1, std::nullopt);
    EXPECT_EQ(workspace.reveals, QList<QStringList>{{rig.folder.file(QStringLiteral("Foto-sem-fundo.png"))}});
    EXPECT_EQ(rig.pelda.items().size(), 1);
}

// An image's name on a pipe the user put in the shelf's folder offers no image action, and none
// runs: the actions read the file, and would wait on the pipe for a writer for good.
TEST_F(PeldaMenuTest, APipeWithAnImagesNameTakesNoImageAction)
{
    const PeldaItem item = keep(QStringLiteral("Foto.png"));
    const QString copy = rig.pelda.filePath(item);
    // Puts the pipe at the very path of the kept copy. The store still lists the item under its
    // image name, so the name alone would let the image entries through.
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_EQ(::mkfifo(QFile::encodeName(copy).constData(), 0600), 0);

    const QStringList entries = actions(section.itemMenu(id(item)));
    EXPECT_FALSE(entries.contains(QStringLiteral("removeBackground")));
    EXPECT_FALSE(entries.contains(QStringLiteral("convert")));
    EXPECT_TRUE(entries.contains(QStringLiteral("remove")));
    // The entries are chosen although the menu does not show them: a menu opened before the file
    // changed could still send them, so the check has to be made again when the action runs.
    section.chooseItemEntry(id(item), QStringLiteral("removeBackground"));
    section.chooseItemEntry(id(item), QStringLiteral("convert.png"));
    section.chooseItemEntry(id(item), QStringLiteral("convert.jpeg"));
    EXPECT_TRUE(images.calls.isEmpty());
}

TEST_F(PeldaMenuTest, AnImageResultStillArrivesOnceTheTabIsGone)
{
    const PeldaItem item = keep(QStringLiteral("Foto.png"));
    section.chooseItemEntry(id(item), QStringLiteral("convert.png"));
    // Destroys the model between the request and its result. The result must therefore reach the
    // workspace without going through the model, and `section` is not usable from here on.
    withImages.reset();
    images.finish(0, rig.folder.file(QStringLiteral("Foto.png")));
    EXPECT_EQ(workspace.revealed, QStringList{rig.folder.file(QStringLiteral("Foto.png"))});
}

TEST_F(PeldaMenuTest, SharingAStackPutsItsFilesOnTheClipboardAsTheProgramsOwnCopy)
{
    const PeldaItem a = keep(QStringLiteral("a.txt"), QStringLiteral("S"));
    const PeldaItem b = keep(QStringLiteral("b.txt"), QStringLiteral("S"));
    section.shareStack(QStringLiteral("S"));

    const QMimeData *data = rig.pasteboard.contents();
    ASSERT_NE(data, nullptr);
    const QList<QUrl> listed = data->urls();
    // The order of the files on the clipboard is left open, so the addresses are compared as a
    // set.
    const QSet<QUrl> urls(listed.cbegin(), listed.cend());
    EXPECT_EQ(urls, QSet<QUrl>({QUrl::fromLocalFile(rig.pelda.filePath(a)), QUrl::fromLocalFile(rig.pelda.filePath(b))}));
    // The format that GNOME's file manager reads: the word copy on the first line, then one
    // encoded address per line. Two files give exactly three lines, so a line break at the end
    // would fail the size check.
    const QList<QByteArray> gnome = data->data(QStringLiteral("x-special/gnome-copied-files")).split('\n');
    ASSERT_EQ(gnome.size(), 3);
    EXPECT_EQ(gnome.at(0), QByteArray("copy"));
    EXPECT_EQ(QSet<QByteArray>({gnome.at(1), gnome.at(2)}),
              QSet<QByteArray>({QUrl::fromLocalFile(rig.pelda.filePath(a)).toEncoded(),
                                QUrl::fromLocalFile(rig.pelda.filePath(b)).toEncoded()}));
    // The clipboard side has noted this change as the program's own, which tells it apart from
    // something the user copied elsewhere.
    EXPECT_EQ(rig.clipboard.lastSelfWriteChangeCount(), rig.pasteboard.changeCount());
    ASSERT_TRUE(rig.model.toast().has_value());
    EXPECT_EQ(rig.model.toast()->text, QStringLiteral("Copiado"));
}

TEST_F(PeldaMenuTest, SharingOneFileAndAnEmptyStack)
{
    const PeldaItem item = keep(QStringLiteral("a.txt"));
    // A stack with no files must not touch the pasteboard, or it would replace what the user had
    // copied with nothing.
    section.shareStack(QStringLiteral("nothing here"));
    EXPECT_EQ(rig.pasteboard.ownWrites, 0);
    section.chooseItemEntry(id(item), QStringLiteral("share"));
    ASSERT_NE(rig.pasteboard.contents(), nullptr);
    EXPECT_EQ(rig.pasteboard.contents()->urls(), QList<QUrl>{QUrl::fromLocalFile(rig.pelda.filePath(item))});
}

TEST_F(PeldaMenuTest, CreateWithABlankNameMakesTheFileLoose)
{
    const PeldaItem item = keep(QStringLiteral("a.txt"), QStringLiteral("B"));
    // Moves the clock an hour on, so that a fresh time can be told from the old one; `item` still
    // holds the time from before.
    rig.scheduler.advance(3600);
    section.chooseItemEntry(id(item), QStringLiteral("newStack"));
    EXPECT_TRUE(section.naming());
    // Spaces alone count as a blank name. The prompt still closes, and the file leaves stack B
    // instead of staying there.
    section.setNewStackName(QStringLiteral("   "));
    section.createStack();
    EXPECT_FALSE(section.naming());
    EXPECT_EQ(current(item).stack, std::nullopt);
    // Loose again, its age starts afresh.
    EXPECT_GT(current(item).addedAt, item.addedAt);
}

TEST_F(PeldaMenuTest, CreateMovesTheFileIntoTheNewStack)
{
    const PeldaItem item = keep(QStringLiteral("a.txt"));
    section.chooseItemEntry(id(item), QStringLiteral("newStack"));
    section.setNewStackName(QStringLiteral("Docs"));
    section.createStack();
    EXPECT_EQ(current(item).stack, QStringLiteral("Docs"));
    // The stack has no existence apart from its files: it is listed because one file now carries
    // its name.
    EXPECT_EQ(rig.pelda.stackNames(), QStringList{QStringLiteral("Docs")});
}

TEST_F(PeldaMenuTest, SaveWithABlankNameChangesNothing)
{
    const PeldaItem item = keep(QStringLiteral("a.txt"), QStringLiteral("B"));
    section.chooseStackEntry(QStringLiteral("B"), QStringLiteral("rename"));
    EXPECT_TRUE(section.renaming());
    // Unlike the prompt for a new stack, where a blank name takes the file out, a blank rename is
    // dropped and the stack keeps its name.
    section.setRenameText(QStringLiteral("  "));
    section.saveRename();
    EXPECT_FALSE(section.renaming());
    EXPECT_EQ(current(item).stack, QStringLiteral("B"));

    section.chooseStackEntry(QStringLiteral("B"), QStringLiteral("rename"));
    section.setRenameText(QStringLiteral("Contas"));
    section.saveRename();
    EXPECT_EQ(current(item).stack, QStringLiteral("Contas"));
}

// The two prompts start differently: the new stack's name starts empty, while the rename starts
// with the stack's present name. Text left from a cancelled prompt must not show up in either.
TEST_F(PeldaMenuTest, EitherPromptOpensFreshAfterClosing)
{
    const PeldaItem item = keep(QStringLiteral("a.txt"), QStringLiteral("B"));
    section.chooseItemEntry(id(item), QStringLiteral("newStack"));
    section.setNewStackName(QStringLiteral("Half typed"));
    section.cancelNaming();
    section.chooseItemEntry(id(item), QStringLiteral("newStack"));
    EXPECT_EQ(section.newStackName(), QString());
    section.cancelNaming();

    section.chooseStackEntry(QStringLiteral("B"), QStringLiteral("rename"));
    EXPECT_EQ(section.renameText(), QStringLiteral("B"));
    section.setRenameText(QStringLiteral("Half typed"));
    section.cancelRename();
    // Cancelling clears the text at once; the present name is filled in again when the prompt next
    // opens.
    EXPECT_EQ(section.renameText(), QString());
    section.chooseStackEntry(QStringLiteral("B"), QStringLiteral("rename"));
    EXPECT_EQ(section.renameText(), QStringLiteral("B"));
}

// A stack name far longer than anything draws (one read from an older index) is shown cut to a
// title's length, in its row and in the stack submenu, and acted on whole.
TEST_F(PeldaMenuTest, ALongStackNameIsShownCutButActedOnWhole)
{
    // Three times the limit, so the cut text and the whole name cannot be mistaken for each other.
    const QString name = QString(3 * shownText::longestTitle, u's');
    keep(QStringLiteral("a.txt"), name);
    const PeldaItem loose = keep(QStringLiteral("b.txt"));

    // The stack's row comes before the loose file. It carries both forms: the whole name to act
    // with and the cut title to draw.
    const QVariantMap row = section.rows().constFirst().toMap();
    EXPECT_EQ(row.value(QStringLiteral("name")).toString(), name);
    EXPECT_EQ(row.value(QStringLiteral("title")).toString(), name.left(shownText::longestTitle));
    const QVariantMap entry = section.stackSubmenu(id(loose)).constFirst().toMap();
    EXPECT_EQ(entry.value(QStringLiteral("label")).toString(), name.left(shownText::longestTitle));

    // Sends back the entry's own action, as a menu would. It has to hold the whole name; built
    // from the cut label, it would put the file into a different, new stack.
    section.chooseItemEntry(id(loose), entry.value(QStringLiteral("action")).toString());
    EXPECT_EQ(current(loose).stack, name);
}

} // namespace
