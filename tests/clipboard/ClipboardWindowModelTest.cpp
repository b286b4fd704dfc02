/*
 * Checks the model behind the clipboard window: which clips it shows and in what order, how they
 * spread over the columns, their age labels, the green flash after a copy, the menus and the
 * values of each card. Tests record clips in the rig's store, and the model follows that store by
 * its signals. Ages and flashes move with the scheduler, so time passes when a test advances it.
 * choose() is given an action and no clip, so menu() has to be called first to say which clip is
 * meant.
 */
#include "clipboard/ClipboardWindowModel.h"

#include "ClipboardRig.h"
#include "support/FakeWorkspace.h"
#include "ui/Theme.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <gtest/gtest.h>

using namespace rv;

namespace {

QString textOf(const ClipItem &clip)
{
    return clip.kind == ClipKind::Image ? QStringLiteral("[image]") : clip.text.value_or(QString());
}

// Flattens the top level of a menu, with "—" for a separator. What a submenu holds is left out, so
// the transforms appear as the single label "Transformar".
QStringList labels(const QVariantList &menu)
{
    QStringList labels;
    for (const QVariant &entry : menu) {
        const QVariantMap map = entry.toMap();
        labels << (map.value(QStringLiteral("action")) == QLatin1String("separator") ? QStringLiteral("—")
                                                                                    : map.value(QStringLiteral("label")).toString());
    }
    return labels;
}

// Searches one level down, in the "items" of each entry. An action that is not there gives an
// empty map, whose "enabled" reads as false.
QVariantMap transformEntry(const QVariantList &menu, const QString &action)
{
    for (const QVariant &entry : menu) {
        for (const QVariant &item : entry.toMap().value(QStringLiteral("items")).toList()) {
            if (item.toMap().value(QStringLiteral("action")) == action)
                return item.toMap();
        }
    }
    return {};
}

class ClipboardWindow : public ::testing::Test, protected test::ClipboardRig
{
protected:
    // A ClipItem held by a test is a copy from the time of recording and does not follow later
    // pins. This looks the clip up again by its id, and gives a default item when the store no
    // longer has it.
    ClipItem current(const ClipItem &clip) const { return store.item(uuidText(clip.id)).value_or(ClipItem{}); }

    QVariantMap cardOf(const ClipItem &clip) const { return model.card(current(clip)); }

    // The age label of a shown clip, where its card is in the columns.
    QString ageOf(const ClipItem &clip) const
    {
        // The position in the shown list leads to the card: position 3 is column 3 % 3 = 0, row 3
        // / 3 = 1. The clip has to be among the shown ones, because a search that fails gives a
        // position past the last card.
        const qsizetype index = std::find_if(model.shown().cbegin(), model.shown().cend(),
                                             [&clip](const ClipItem &shown) { return shown.id == clip.id; })
                                - model.shown().cbegin();
        const ClipCardColumn &column = model.column(int(index % ClipboardWindowModel::columnCount));
        return column.data(column.index(int(index / ClipboardWindowModel::columnCount)), ClipCardColumn::AgeRole).toString();
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const ClipItem &clip : model.shown())
            texts << textOf(clip);
        return texts;
    }

    // Names of the files in the runtime folder, where the copy of an opened picture is written.
    QStringList privateFiles() const
    {
        return QDir(root.file(QStringLiteral("runtime"))).entryList(QDir::Files);
    }

    // Gives the clip's id and not its text: this is the key that copy() takes and copiedId() gives
    // back.
    QString copiedText(const ClipItem &clip) const { return uuidText(clip.id); }

    test::FakeWorkspace workspace;
    // Built after the rig and the workspace it is connected to, and destroyed before them.
    ClipboardWindowModel model{store, scheduler, pasteboard, workspace};
};

// List and grid, over one history (newest first): a pinned text with a blank, a text with a
// blank, a text, an image, a link pinned once and unpinned again, a colour code and an accented
// word.
struct ListCase
{
    const char *filter;
    const char *query;
    QStringList shown;
};

class ClipboardWindowList : public ClipboardWindow, public ::testing::WithParamInterface<ListCase>
{
protected:
    // Records from oldest to newest, so "two words" ends up as the newest clip and "ação" as the
    // oldest.
    ClipboardWindowList()
    {
        recordText(QStringLiteral("ação"));
        recordText(QStringLiteral("#a1b2c3"));
        const ClipItem link = recordText(QStringLiteral("https://example.org/a/b"));
        recordImage();
        const ClipItem pinned = recordText(QStringLiteral("hello world"));
        recordText(QStringLiteral("x"));
        recordText(QStringLiteral("two words"));
        store.togglePin(pinned);
        store.togglePin(link);
        // The local link still says unpinned, so the second toggle is given the store's present
        // item. Unpinned again, the link has to return to its place by age.
        store.togglePin(current(link));
    }
};

TEST_P(ClipboardWindowList, ShowsWhatTheChipAndTheQueryAdmitPinnedFirstNewestFirst)
{
    model.setFilterName(QString::fromUtf8(GetParam().filter));
    model.setQuery(QString::fromUtf8(GetParam().query));
    EXPECT_EQ(shownTexts(), GetParam().shown);
    // count() is the size of the whole history, whatever the chip and the query leave visible,
    // while isEmpty() speaks of the shown list.
    EXPECT_EQ(model.count(), 7);
    EXPECT_EQ(model.isEmpty(), GetParam().shown.isEmpty());
}

// Upper and lower case are treated alike but accents are not: "AÇÃO" finds "ação" and "ACAO" does
// not. The query is not trimmed, so a single blank finds the two texts that contain one. An image
// has no text to match, and the text chip leaves out links and colour codes.
INSTANTIATE_TEST_SUITE_P(
    Chips, ClipboardWindowList,
    ::testing::Values(
        ListCase{"all", "", {"hello world", "two words", "x", "[image]", "https://example.org/a/b", "#a1b2c3", "ação"}},
        ListCase{"pinned", "", {"hello world"}},
        ListCase{"text", "", {"hello world", "two words", "x", "ação"}},
        ListCase{"link", "", {"https://example.org/a/b"}},
        ListCase{"image", "", {"[image]"}},
        ListCase{"all", "ACAO", {}},
        ListCase{"all", "AÇÃO", {"ação"}},
        ListCase{"all", " ", {"hello world", "two words"}},
        ListCase{"all", "#A1", {"#a1b2c3"}},
        ListCase{"image", "a", {}},
        ListCase{"text", "o", {"hello world", "two words", "ação"}}));

// Shown newest first, the clips are four, three, two, one at positions 0 to 3. Position modulo 3
// is the column, so "one" at 3 comes under "four" in column 0.
TEST_F(ClipboardWindow, FourShownClipsFillTheColumnsOneFourThenTwoThenThree)
{
    for (const char *text : {"one", "two", "three", "four"})
        recordText(QString::fromUtf8(text));
    ASSERT_EQ(model.columnModels().size(), 3);
    QList<QStringList> texts;
    for (int i = 0; i < ClipboardWindowModel::columnCount; ++i) {
        QStringList cards;
        for (const QVariantMap &card : model.column(i).cards())
            cards << card.value(QStringLiteral("text")).toString();
        texts << cards;
    }
    EXPECT_EQ(texts, (QList<QStringList>{{"four", "one"}, {"three"}, {"two"}}));
}

TEST_F(ClipboardWindow, TheEmptyTextSaysWhetherASearchFoundNothing)
{
    recordText(QStringLiteral("only text"));
    model.setFilter(ClipFilter::Image);
    EXPECT_TRUE(model.isEmpty());
    EXPECT_EQ(model.emptyText(), QStringLiteral("Nada por aqui ainda"));
    // The query does match the recorded text, but the image chip still keeps it out. The wording
    // depends on there being a query, not on which of the two emptied the list.
    model.setQuery(QStringLiteral("only"));
    EXPECT_EQ(model.emptyText(), QStringLiteral("Nada encontrado"));
    EXPECT_EQ(model.count(), 1);
}

// Recording and removing have to signal once each. A second signal for the same change would make
// the window build its cards twice.
TEST_F(ClipboardWindow, EveryChangeOfTheHistoryReachesTheWindow)
{
    int changes = 0;
    QObject::connect(&model, &ClipboardWindowModel::listChanged, [&] { ++changes; });
    const ClipItem clip = recordText(QStringLiteral("new"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(model.count(), 1);
    store.remove(clip);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(model.isEmpty());
}

// A window left open keeps its ages true: "agora" turns "1min" a minute on, without rebuilding the
// cards (each rebuild would decode every picture again).
TEST_F(ClipboardWindow, AgesFollowTheClockWithoutRebuildingTheCards)
{
    const ClipItem clip = recordText(QStringLiteral("just copied"));
    int rebuilds = 0;
    QObject::connect(&model, &ClipboardWindowModel::listChanged, [&] { ++rebuilds; });
    EXPECT_EQ(ageOf(clip), QStringLiteral("agora"));

    scheduler.advance(60);
    EXPECT_EQ(ageOf(clip), QStringLiteral("1min"));
    EXPECT_EQ(rebuilds, 0);

    store.remove(clip);
    EXPECT_EQ(model.column(0).rowCount(), 0);
    // With no card left there is no age to keep up, so the model must not leave a timer behind.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

// Clips copied at different fractions of a second do not each ask for a frame of their own: the
// rows whose ages change are signalled together, at most once a second, while the ages move every
// second.
TEST_F(ClipboardWindow, AgesCopiedAtDifferentFractionsOfASecondAreSignalledOnceASecond)
{
    // The six copies lie 0.35 s apart, so their ages turn over at six different fractions: 0,
    // 0.35, 0.7, 0.05, 0.4 and 0.75 of a second. A timer for each clip would signal up to six
    // times a second.
    for (int copy = 0; copy < 6; ++copy) {
        store.record(QStringLiteral("copy %1").arg(copy));
        scheduler.advance(0.35);
    }
    QList<double> signalledAt;
    for (int index = 0; index < ClipboardWindowModel::columnCount; ++index) {
        QObject::connect(&model.column(index), &QAbstractItemModel::dataChanged, [&] {
            // Columns signalled at the same scheduler time count as one moment, since they share a
            // frame.
            if (signalledAt.isEmpty() || signalledAt.constLast() != scheduler.now())
                signalledAt << scheduler.now();
        });
    }
    // 800 steps of 0.05 s make 40 s. Steps this small let signals at different fractions of a
    // second show up as separate moments.
    for (int steps = 0; steps < 800; ++steps)
        scheduler.advance(0.05);
    // Keeps the spacing check below from passing because hardly anything was signalled: 40 s have
    // to give at least 35 moments. The 1e-6 there takes up the rounding of the summed steps.
    ASSERT_GE(signalledAt.size(), 35);
    for (qsizetype index = 1; index < signalledAt.size(); ++index)
        EXPECT_GE(signalledAt.at(index) - signalledAt.at(index - 1), 1 - 1e-6) << "at " << signalledAt.at(index) << " s";
}

// A tick reads again only the age labels whose text changed: the shown clip i is row i / 3 of
// column i mod 3, and no other row of any column is signalled.
TEST_F(ClipboardWindow, ATickSignalsOnlyTheRowsWhoseAgeChanged)
{
    // Shown newest first: z, y, x (column 0, 1 and 2 of the first row), then "old" (column 0, row 1).
    const ClipItem old = recordText(QStringLiteral("old"));
    // Puts "old" two minutes ahead of the others, so that its label counts in minutes while theirs
    // count in seconds. The ages expected below also need each recordText() to take one second of
    // the clock.
    scheduler.advance(120);
    const ClipItem x = recordText(QStringLiteral("x"));
    const ClipItem y = recordText(QStringLiteral("y"));
    const ClipItem z = recordText(QStringLiteral("z"));
    ASSERT_EQ(shownTexts(), QStringList({"z", "y", "x", "old"}));
    // One list of signalled row ranges for each column, written "first-last": "0-0" is the top row
    // alone.
    std::array<QStringList, ClipboardWindowModel::columnCount> changed;
    for (int index = 0; index < ClipboardWindowModel::columnCount; ++index) {
        QObject::connect(&model.column(index), &QAbstractItemModel::dataChanged,
                         [&changed, index](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                             // Naming the age role alone lets a view keep everything else of the
                             // card, such as its decoded picture.
                             EXPECT_EQ(roles, QList<int>({ClipCardColumn::AgeRole}));
                             changed[index] << QStringLiteral("%1-%2").arg(first.row()).arg(last.row());
                         });
    }

    // x turns five seconds old alone; then y and x together.
    scheduler.advance(2);
    EXPECT_EQ(ageOf(x), QStringLiteral("5s"));
    // x is at position 2 and so in column 2, row 0. y and z are younger than five seconds, and
    // their labels have not changed yet.
    EXPECT_EQ(changed, (std::array<QStringList, 3>{{{}, {}, {"0-0"}}}));
    scheduler.advance(1);
    EXPECT_EQ(ageOf(y), QStringLiteral("5s"));
    EXPECT_EQ(ageOf(x), QStringLiteral("6s"));
    EXPECT_EQ(changed, (std::array<QStringList, 3>{{{}, {"0-0"}, {"0-0", "0-0"}}}));

    // Until "old" turns three minutes, z's row moves at each of its 53 seconds from "5s" to "57s",
    // the row below it only once.
    for (QStringList &rows : changed)
        rows.clear();
    // "old" is 127 s of age at this point: 1 + 120 until x was recorded, 3 for the three new
    // clips, then 2 and 1 from the advances above. 53 s more bring it to 180, which is three
    // minutes.
    scheduler.advance(180 - 127);
    EXPECT_EQ(ageOf(old), QStringLiteral("3min"));
    EXPECT_EQ(ageOf(z), QStringLiteral("57s"));
    EXPECT_EQ(changed[0].count(QStringLiteral("0-0")), 53);
    EXPECT_EQ(changed[0].count(QStringLiteral("1-1")), 1);
    // 53 signals for z and one for "old". At the last second both rows change, and they still have
    // to come as "0-0" and "1-1", not joined into one range.
    EXPECT_EQ(changed[0].size(), 54);
}

// Clearing ignores what is shown. The unpinned "gone text" is no link and is hidden by the chip,
// yet it goes, and the pinned link stays although the query does not match it.
TEST_F(ClipboardWindow, ClearingUnderAChipAndAQueryDeletesEveryUnpinnedClipOfTheHistory)
{
    const ClipItem pinnedImage = recordImage();
    const ClipItem looseImage = recordImage();
    const ClipItem pinnedLink = recordText(QStringLiteral("https://kept.example"));
    recordText(QStringLiteral("https://gone.example"));
    recordText(QStringLiteral("gone text"));
    store.togglePin(pinnedImage);
    store.togglePin(pinnedLink);
    model.setFilter(ClipFilter::Link);
    model.setQuery(QStringLiteral("gone"));

    model.clearUnpinned();
    QStringList left;
    for (const ClipItem &clip : store.items())
        left << textOf(clip);
    EXPECT_EQ(left, QStringList({"https://kept.example", "[image]"}));
    EXPECT_TRUE(QFile::exists(store.imagesDir() + u'/' + *pinnedImage.imageFile));
    // Removing an image clip also deletes its file from the images folder, while the pinned image
    // keeps its own.
    EXPECT_FALSE(QFile::exists(store.imagesDir() + u'/' + *looseImage.imageFile));
}

// Flash

TEST_F(ClipboardWindow, ALaterCopyTakesTheGreenUntilItsOwnTimeIsUp)
{
    const ClipItem a = recordText(QStringLiteral("A"));
    const ClipItem b = recordText(QStringLiteral("B"));
    const QList<ClipItem> before = store.items();
    model.copy(copiedText(a));
    EXPECT_EQ(model.copiedId(), copiedText(a));
    scheduler.advance(0.5);
    model.copy(copiedText(b));
    EXPECT_EQ(model.copiedId(), copiedText(b));
    // Now 1.2 s after A and 0.7 s after B. A's time is over, and its end must not clear the flash
    // that has passed to B.
    scheduler.advance(0.7);
    EXPECT_EQ(model.copiedId(), copiedText(b));
    // This is 1.05 s after B's copy and the next step 1.15 s after it, so the flash has to end
    // between the two.
    scheduler.advance(0.35);
    EXPECT_EQ(model.copiedId(), copiedText(b));
    scheduler.advance(0.1);
    EXPECT_TRUE(model.copiedId().isEmpty());
    // Copying from the window leaves the history as it was: no new clip, and none moved to the
    // front.
    EXPECT_EQ(store.items(), before);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("B"));
}

TEST_F(ClipboardWindow, TheSameCardCopiedTwiceTurnsPlainAfterTheFirstCopy)
{
    const ClipItem a = recordText(QStringLiteral("A"));
    model.copy(copiedText(a));
    scheduler.advance(0.5);
    model.copy(copiedText(a));
    // The second copy does not extend the flash. The card is still green at 1.05 s from the first
    // copy and plain at 1.15 s, which is just 0.65 s after the second.
    scheduler.advance(0.55);
    EXPECT_EQ(model.copiedId(), copiedText(a));
    scheduler.advance(0.1);
    EXPECT_TRUE(model.copiedId().isEmpty());
}

// The copy fails before anything is written: the clipboard keeps the text it had, and no card is
// marked as copied.
TEST_F(ClipboardWindow, AnImageWhoseFileIsGoneIsNotCopiedAndNotGreen)
{
    const ClipItem image = recordImage();
    pasteboard.copyTextFromOutside(QStringLiteral("before"));
    QFile::remove(store.imagesDir() + u'/' + *image.imageFile);
    model.copy(copiedText(image));
    EXPECT_TRUE(model.copiedId().isEmpty());
    EXPECT_EQ(pasteboard.text(), QStringLiteral("before"));
}

// Menus

TEST_F(ClipboardWindow, ATextMenuPinsCopiesTransformsAndRemoves)
{
    const ClipItem clip = recordText(QStringLiteral("hello"));
    EXPECT_EQ(labels(model.menu(uuidText(clip.id))), QStringList({"Fixar", "Copiar", "Transformar", "—", "Remover"}));
    store.togglePin(clip);
    // The menu is built from the clip's present state in the store, looked up by id, so the first
    // label turns over after the pin.
    EXPECT_EQ(labels(model.menu(uuidText(clip.id))), QStringList({"Desafixar", "Copiar", "Transformar", "—", "Remover"}));
}

TEST_F(ClipboardWindow, BuildingAnImageMenuWritesNothingAndOpeningWritesOnePrivateCopy)
{
    const ClipItem image = recordImage();
    EXPECT_EQ(labels(model.menu(uuidText(image.id))), QStringList({"Fixar", "Copiar", "Abrir", "—", "Remover"}));
    // Building the menu must have no effect outside the model. The copy for the viewer is written
    // when "open" is chosen, so a menu that is just looked at leaves no file.
    EXPECT_TRUE(privateFiles().isEmpty());
    EXPECT_TRUE(workspace.opened.isEmpty());

    model.choose(QStringLiteral("open"));
    const QStringList files = privateFiles();
    ASSERT_EQ(files.size(), 1);
    const QString path = root.file(QStringLiteral("runtime/") + files.constFirst());
    // The mask keeps Qt's user, group and other bits and drops the separate owner bits. What is
    // left has to be reading and writing by the user alone.
    EXPECT_EQ(QFile::permissions(path) & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    ASSERT_EQ(workspace.opened.size(), 1);
    EXPECT_EQ(workspace.opened.constFirst(), QUrl::fromLocalFile(path));
}

TEST_F(ClipboardWindow, AnImageThatCannotBeReadOffersNoOpen)
{
    const ClipItem image = recordImage();
    QFile::remove(store.imagesDir() + u'/' + *image.imageFile);
    // "Abrir" disappears when the file cannot be read, while "Copiar" stays in the menu.
    EXPECT_EQ(labels(model.menu(uuidText(image.id))), QStringList({"Fixar", "Copiar", "—", "Remover"}));
}

struct TransformCase
{
    const char *text;
    const char *action;
    // No value means that the transform does not apply and its entry is disabled. An empty string
    // is still a result and goes on the clipboard.
    std::optional<QString> result;
};

class ClipboardWindowTransform : public ClipboardWindow, public ::testing::WithParamInterface<TransformCase>
{
};

TEST_P(ClipboardWindowTransform, IsEnabledWithAResultThatGoesOnTheClipboardOnly)
{
    const ClipItem clip = recordText(QString::fromUtf8(GetParam().text));
    // A known text from outside shows whether choose() wrote anything. It also raises the change
    // count, so the store's own mark matches again only after a new write by the model.
    pasteboard.copyTextFromOutside(QStringLiteral("before"));
    const QString action = QString::fromUtf8(GetParam().action);
    const QVariantList menu = model.menu(uuidText(clip.id));
    EXPECT_EQ(transformEntry(menu, action).value(QStringLiteral("enabled")).toBool(), GetParam().result.has_value());

    model.choose(action);
    EXPECT_EQ(pasteboard.text(), GetParam().result.value_or(QStringLiteral("before")));
    // A result is marked as the program's own write, which keeps a watcher from recording it as a
    // new clip. With no result the mark has to stay behind the outside copy.
    EXPECT_EQ(store.lastSelfWriteChangeCount() == pasteboard.changeCount(), GetParam().result.has_value());
    EXPECT_EQ(store.items().size(), 1);
    EXPECT_TRUE(model.copiedId().isEmpty());
}

// The JSON transform takes objects and arrays but no bare values such as 42. It sorts keys,
// indents by two blanks and leaves slashes unescaped. Base64 input may have white space around it,
// and "/w==" decodes to the single byte FF, which is not valid UTF-8 and so gives no result.
INSTANTIATE_TEST_SUITE_P(
    Results, ClipboardWindowTransform,
    ::testing::Values(TransformCase{"hello", "transform.jsonPretty", std::nullopt},
                      TransformCase{"42", "transform.jsonPretty", std::nullopt},
                      TransformCase{"\"x\"", "transform.jsonPretty", std::nullopt},
                      TransformCase{"{\"b\":1,\"a\":\"x/y\"}", "transform.jsonPretty",
                                    QStringLiteral("{\n  \"a\" : \"x/y\",\n  \"b\" : 1\n}")},
                      TransformCase{"[1]", "transform.jsonPretty", QStringLiteral("[\n  1\n]")},
                      TransformCase{"  aGVsbG8=\n", "transform.base64Decode", QStringLiteral("hello")},
                      TransformCase{"/w==", "transform.base64Decode", std::nullopt},
                      TransformCase{"!!!", "transform.slugify", QString()}));

// Cards

TEST_F(ClipboardWindow, ATextCardShowsEightLines)
{
    QStringList lines;
    for (int i = 1; i <= 20; ++i)
        lines << QStringLiteral("line %1").arg(i);
    const QVariantMap card = cardOf(recordText(lines.join(u'\n')));
    EXPECT_EQ(card.value(QStringLiteral("content")), QStringLiteral("text"));
    // The text has 20 lines, and the card asks for eight of them.
    EXPECT_EQ(card.value(QStringLiteral("lines")).toInt(), 8);
    EXPECT_EQ(card.value(QStringLiteral("tint")).value<QColor>(), Theme::accent());
    EXPECT_EQ(card.value(QStringLiteral("kindSymbol")), QStringLiteral("text.alignleft"));
}

struct LinkCase
{
    const char *text;
    const char *title;
};

class ClipboardWindowLink : public ClipboardWindow, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(ClipboardWindowLink, ShowsItsHostOverTheWholeText)
{
    const QVariantMap card = cardOf(recordText(QString::fromUtf8(GetParam().text)));
    EXPECT_EQ(card.value(QStringLiteral("content")), QStringLiteral("link"));
    EXPECT_EQ(card.value(QStringLiteral("title")), QString::fromUtf8(GetParam().title));
    EXPECT_EQ(card.value(QStringLiteral("text")), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(card.value(QStringLiteral("lines")).toInt(), 2);
    EXPECT_EQ(card.value(QStringLiteral("tint")).value<QColor>(), Theme::cyan());
    EXPECT_EQ(card.value(QStringLiteral("kindSymbol")), QStringLiteral("link"));
}

INSTANTIATE_TEST_SUITE_P(Hosts, ClipboardWindowLink,
                         ::testing::Values(LinkCase{"https://example.org/a/b", "example.org"},
                                           LinkCase{"https://", "https://"}));

TEST_F(ClipboardWindow, AColourCardShowsItsSwatchAndTakesItsColour)
{
    const QVariantMap card = cardOf(recordText(QStringLiteral("#ff8800")));
    EXPECT_EQ(card.value(QStringLiteral("content")), QStringLiteral("swatch"));
    // The title shows the code in capitals, whatever way it was typed.
    EXPECT_EQ(card.value(QStringLiteral("title")), QStringLiteral("#FF8800"));
    EXPECT_EQ(card.value(QStringLiteral("kindSymbol")), QStringLiteral("paintpalette.fill"));
    EXPECT_EQ(card.value(QStringLiteral("swatch")).value<QColor>(), QColor(0xFF, 0x88, 0x00));
    EXPECT_EQ(card.value(QStringLiteral("tint")).value<QColor>(), QColor(0xFF, 0x88, 0x00));
    // A colour clip takes its tint from its own value and not from the theme, and the card's
    // background is that same colour at 9 percent opacity.
    EXPECT_EQ(card.value(QStringLiteral("fill")).value<QColor>(), Theme::withOpacity(QColor(0xFF, 0x88, 0x00), 0.09));
}

TEST_F(ClipboardWindow, AnImageCardIsTintedMagenta)
{
    const QVariantMap card = cardOf(recordImage());
    EXPECT_EQ(card.value(QStringLiteral("content")), QStringLiteral("image"));
    EXPECT_EQ(card.value(QStringLiteral("tint")).value<QColor>(), Theme::magenta());
    EXPECT_EQ(card.value(QStringLiteral("kindSymbol")), QStringLiteral("photo"));
}

TEST_F(ClipboardWindow, APinnedCardShowsAnUprightFilledPinAndAStrongerBorder)
{
    const ClipItem clip = recordText(QStringLiteral("note"));
    QVariantMap card = cardOf(clip);
    EXPECT_EQ(card.value(QStringLiteral("pinSymbol")), QStringLiteral("pin"));
    EXPECT_EQ(card.value(QStringLiteral("pinColor")).value<QColor>(), Theme::withOpacity(Qt::white, 0.3));
    // The unpinned symbol is tilted by 40 degrees, and pinning sets it upright at 0. The border
    // keeps its colour and goes from 0.22 to 0.4 opacity.
    EXPECT_EQ(card.value(QStringLiteral("pinRotation")).toInt(), 40);
    EXPECT_EQ(card.value(QStringLiteral("border")).value<QColor>(), Theme::withOpacity(Theme::accent(), 0.22));
    EXPECT_EQ(card.value(QStringLiteral("pinLabel")), QStringLiteral("Fixar"));

    model.togglePin(uuidText(clip.id));
    // cardOf() fetches the clip again by id, so the local clip from before the pin can still be
    // used here.
    card = cardOf(clip);
    EXPECT_EQ(card.value(QStringLiteral("pinSymbol")), QStringLiteral("pin.fill"));
    EXPECT_EQ(card.value(QStringLiteral("pinColor")).value<QColor>(), Theme::accent());
    EXPECT_EQ(card.value(QStringLiteral("pinRotation")).toInt(), 0);
    EXPECT_EQ(card.value(QStringLiteral("border")).value<QColor>(), Theme::withOpacity(Theme::accent(), 0.4));
    EXPECT_EQ(card.value(QStringLiteral("pinLabel")), QStringLiteral("Desafixar"));
}

TEST_F(ClipboardWindow, ThePinButtonMovesTheCardToItsGroupWithoutCopying)
{
    const ClipItem older = recordText(QStringLiteral("older"));
    recordText(QStringLiteral("newer"));
    pasteboard.copyTextFromOutside(QStringLiteral("before"));
    model.togglePin(uuidText(older.id));
    EXPECT_EQ(shownTexts(), QStringList({"older", "newer"}));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("before"));
    EXPECT_TRUE(model.copiedId().isEmpty());
    // Unpinning puts the clip back in its place by age, below "newer", and does not leave it at
    // the top.
    model.togglePin(uuidText(older.id));
    EXPECT_EQ(shownTexts(), QStringList({"newer", "older"}));
}

} // namespace
