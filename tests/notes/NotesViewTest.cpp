/*
 * Drives the notes tab, the Markdown preview and the notes window as real QML in shown windows,
 * then checks both what is drawn and what the store holds. Fixtures build a view or have the
 * controller open a window, and tests find items by object name, send mouse and key events, and
 * read the store or the model back. Layout, delegates and window sizes settle only as events run,
 * so tests wait for a state before they rely on it. Stores with a held load stay in their loading
 * state until the test lets the notes arrive.
 */
#include "infra/WireValues.h"
#include "notch/InLanguage.h"
#include "notes/NotesSectionModel.h"
#include "notes/NotesWindowController.h"
#include "notes/NotesWindowModel.h"

#include "NotesRig.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace rv;

namespace {

// Searches the visual children level by level, so the match nearest the root wins. A null result
// means that the item is absent or that it is hidden; tests use it to check that something has
// gone from view.
QQuickItem *named(QQuickItem &root, const QString &name)
{
    QList<QQuickItem *> pending{&root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        // isVisible is false as well when a parent is hidden, so an item inside a hidden panel is
        // passed over.
        if (item->objectName() == name && item->isVisible())
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

// Clicks the middle of the item once the layout has settled.
void click(QQuickWindow &window, QQuickItem &item)
{
    // A failed ASSERT leaves only this helper. The test that called it goes on, with the failure
    // recorded.
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    // The event takes window coordinates, so the item's middle is mapped to the scene first; the
    // window must already be shown.
    QTest::mouseClick(&window, Qt::LeftButton, {}, item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint());
    QCoreApplication::processEvents();
}

// Types into the item's field as a user would, then presses Return.
void typeAndReturn(QQuickWindow &window, QQuickItem &field, const QString &text)
{
    // Key events go to the window, which hands them to the item with active focus; without this
    // line the text could land elsewhere.
    field.forceActiveFocus();
    // toLatin1 gives 0 for a character outside Latin-1, so the text passed here has to stay within
    // it.
    for (const QChar character : text)
        QTest::keyClick(&window, character.toLatin1());
    QTest::keyClick(&window, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The tab as the island builds it, used with the keyboard and the mouse.
class NotesSectionView : public ::testing::Test, protected test::NotesRig
{
protected:
    // Shows the rig's own store unless the test passes another. The ASSERTs return from build
    // alone, so after a failure section can still be null.
    void build(NotesStore *shown = nullptr)
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/notes/NotesSection.qml")));
        ASSERT_FALSE(component.isError()) << component.errorString().toStdString();
        // The store is given as an initial property so that it is set before the component
        // completes. The created item belongs to the caller, which is why view holds it in a
        // unique_ptr.
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("store"), QVariant::fromValue(shown ? shown : &store)}})));
        ASSERT_TRUE(view);
        window.resize(540, 300);
        // The visual parent places the item in the scene but doesn't own it; view still does.
        view->setParentItem(window.contentItem());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
        section = view->property("section").value<NotesSectionModel *>();
        ASSERT_TRUE(section);
    }

    const test::InLanguage portuguese{"pt"};
    // A store whose first load the test holds, kept until the view is gone.
    test::HeldLoad load;
    // Members are destroyed in reverse order: the view, the window and the engine go before this
    // store, so bindings never outlive the store they read. Keep it declared above them.
    std::unique_ptr<NotesStore> loading;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
    // Owned by the QML side and valid only while view lives; set at the end of build.
    NotesSectionModel *section = nullptr;
};

TEST_F(NotesSectionView, TellsOnceWhereANotesFileThatCouldNotBeReadWasKept)
{
    test::TempFolder damagedFolder;
    // The first name for a copy is already taken, so the new copy has to go to
    // notes.json.damaged-2 and the earlier one is left alone.
    damagedFolder.write(QStringLiteral("notes.json.damaged"), "an earlier damage");
    damagedFolder.write(QStringLiteral("notes.json"), "{not json");
    NotesStore damaged(authentication, scheduler, NoteVault(*keys), damagedFolder.path());
    // The load has to run before the view is built here, because the banner is looked up straight
    // after build with no wait.
    damaged.ensureLoaded();
    build(&damaged);

    QQuickItem *banner = named(*view, QStringLiteral("setAsideBanner"));
    ASSERT_TRUE(banner);
    QQuickItem *text = named(*banner, QStringLiteral("setAsideText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->property("text").toString(),
              QStringLiteral("Não consegui ler tudo o que estava guardado. Guardei uma cópia em %1.")
                  .arg(damagedFolder.file(QStringLiteral("notes.json.damaged-2"))));
    // The message holds a file path, and plain text keeps any markup characters in that path from
    // being read as formatting.
    EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText));
    // Inside the tab, over its foot.
    const QRectF inView = banner->mapRectToItem(view.get(), QRectF(0, 0, banner->width(), banner->height()));
    // Both rectangles are in the view's coordinates. The height check that follows matters because
    // a flat banner could lie inside the tab and still show nothing.
    EXPECT_TRUE(QRectF(0, 0, view->width(), view->height()).contains(inView));
    EXPECT_GT(inView.height(), 0);

    click(window, *banner);
    EXPECT_EQ(named(*view, QStringLiteral("setAsideBanner")), nullptr);
}

TEST_F(NotesSectionView, SaysNothingOfCopiesWhenEveryFileWasRead)
{
    build();
    EXPECT_EQ(named(*view, QStringLiteral("setAsideBanner")), nullptr);
}

TEST_F(NotesSectionView, BlanksAreRefusedAndAnIdeaIsSavedWithReturn)
{
    build();
    QQuickItem *field = named(*view, QStringLiteral("draft"));
    QQuickItem *save = named(*view, QStringLiteral("save"));
    ASSERT_TRUE(field && save);
    EXPECT_TRUE(named(*view, QStringLiteral("emptyState")));

    // Return on three spaces must save nothing and must leave the spaces in the field, so a
    // refused draft isn't wiped.
    typeAndReturn(window, *field, QStringLiteral("   "));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(store.notes().isEmpty());
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("   "));

    // Select all and Backspace clear the refused spaces; otherwise the next text would be typed
    // after them.
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Backspace);
    EXPECT_EQ(section->draft(), QString());
    // The spaces around the idea are trimmed on saving, so the store gets 5 characters out of the
    // 9 typed, and the field is emptied.
    typeAndReturn(window, *field, QStringLiteral("  ideia  "));
    ASSERT_EQ(store.notes().size(), 1);
    EXPECT_EQ(store.notes().first().text, QStringLiteral("ideia"));
    EXPECT_EQ(field->property("text").toString(), QString());
    // The badge and the count line are waited for, since they need not be visible in the same turn
    // of the event loop as the save.
    ASSERT_TRUE(QTest::qWaitFor([&] { return named(*view, QStringLiteral("savedBadge")) != nullptr; }));
    EXPECT_EQ(named(*view, QStringLiteral("saveSymbol"))->property("name"), QStringLiteral("checkmark"));
    EXPECT_FALSE(named(*view, QStringLiteral("emptyState")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return named(*view, QStringLiteral("countLine")) != nullptr; }));
    EXPECT_EQ(named(*view, QStringLiteral("countLine"))->property("text"), QStringLiteral("1 nota · tudo neste computador"));
}

// The tab shows at once while the notes load, with a busy sign where the cards go, and the draft
// field already saves.
TEST_F(NotesSectionView, ABusySignShowsWhileTheNotesLoadAndTheDraftAlreadySaves)
{
    // Written through the rig's store first, so that the held load has one note to bring.
    note(QStringLiteral("guardada"));
    loading = storeWithHeldLoad(load);
    // Starts the load, which stays pending until load.arrive(); the view is therefore built in the
    // middle of loading.
    loading->ensureLoaded();
    build(loading.get());
    QQuickItem *sign = named(*view, QStringLiteral("loadingSign"));
    ASSERT_TRUE(sign);
    const QList<QQuickItem *> parts = sign->childItems();
    EXPECT_TRUE(std::any_of(parts.cbegin(), parts.cend(), [](const QQuickItem *part) {
        return part->property("text").toString() == QStringLiteral("Abrindo suas notas…");
    }));
    // While loading, neither the list nor the empty state may show: an empty state here would tell
    // the user there are no notes before that is known.
    EXPECT_FALSE(named(*view, QStringLiteral("notes")));
    EXPECT_FALSE(named(*view, QStringLiteral("emptyState")));

    QQuickItem *field = named(*view, QStringLiteral("draft"));
    ASSERT_TRUE(field);
    typeAndReturn(window, *field, QStringLiteral("ideia"));
    ASSERT_EQ(loading->notes().size(), 1);
    EXPECT_EQ(loading->notes().first().text, QStringLiteral("ideia"));
    // Saving a draft must not end the loading state, even though the store now holds a note.
    EXPECT_TRUE(named(*view, QStringLiteral("loadingSign")));

    load.arrive();
    ASSERT_TRUE(QTest::qWaitFor([&] { return named(*view, QStringLiteral("loadingSign")) == nullptr; }));
    QQuickItem *list = named(*view, QStringLiteral("notes"));
    ASSERT_TRUE(list);
    // Two cards are the loaded note and the draft saved meanwhile, so the arriving notes are
    // merged with the new one and don't replace it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 2; }));
}

TEST_F(NotesSectionView, ACardAndTheOpenAllButtonAskForTheWindow)
{
    const NoteItem made = note(QStringLiteral("ideia"));
    build();
    // The spy must be connected before the clicks, as it records only what is emitted after it is
    // made.
    QSignalSpy asked(section, &NotesSectionModel::openRequested);
    QQuickItem *list = named(*view, QStringLiteral("notes"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 1; }));
    QQuickItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QQuickItem *item : list->property("contentItem").value<QQuickItem *>()->childItems()) {
            // The list's content item can hold children that aren't cards; only a card's delegate
            // has a valid row property.
            if (item->property("row").isValid())
                card = item;
        }
        return card != nullptr;
    }));
    click(window, *card);
    click(window, *named(*view, QStringLiteral("openAll")));
    ASSERT_EQ(asked.count(), 2);
    // Clicks are recorded in order: the card's request carries the id of its note, and the
    // button's names no note.
    EXPECT_EQ(asked.at(0).at(0).toString(), wire::uuidText(made.id));
    EXPECT_EQ(asked.at(1).at(0).toString(), QString());
}

// The preview on its own, drawn in a window: where its glyphs sit and how its links look.
class NotePreviewView : public ::testing::Test
{
protected:
    void build(const QString &text, const QColor &tint)
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/notes/NoteMarkdownView.qml")));
        ASSERT_FALSE(component.isError()) << component.errorString().toStdString();
        // The width is set here because nothing lays the item out; 400 leaves it inside the 420
        // wide window.
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("text"), text}, {QStringLiteral("tint"), tint}, {QStringLiteral("width"), 400}})));
        ASSERT_TRUE(view);
        // A black ground lets the pixel test tell drawn text from background.
        window.setColor(Qt::black);
        window.resize(420, 200);
        view->setParentItem(window.contentItem());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

TEST_F(NotePreviewView, ABulletDotRestsTwoPointsAboveTheFirstBaseline)
{
    build(QStringLiteral("- pão com manteiga"), Qt::cyan);
    QQuickItem *dot = named(*view, QStringLiteral("bulletDot"));
    QQuickItem *text = named(*view, QStringLiteral("bullet"));
    ASSERT_TRUE(dot && text);
    // baselineOffset is measured from the text's own top, so it is mapped to the scene, where it
    // can be compared with the dot.
    const double baseline = text->mapToScene(QPointF(0, text->baselineOffset())).y();
    // y grows downwards, so two points above the baseline is baseline - 2. The dot's lower edge is
    // compared, with half a point allowed for rounding.
    EXPECT_NEAR(dot->mapToScene(QPointF(0, dot->height())).y(), baseline - 2, 0.5);
}

TEST_F(NotePreviewView, LinksAreDrawnInTheTint)
{
    // Red and blue are 0, so a blend with black keeps both at 0: a half-covered edge is about (0,
    // 110, 0) and still counts as tinted.
    const QColor tint(0, 220, 0);
    build(QStringLiteral("[[Ideias]] [web](https://example.org)"), tint);
    const QImage shot = window.grabWindow();
    int tinted = 0;
    int other = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            if (pixel == Qt::black)
                continue;
            // The glyphs' edges blend the tint into the black.
            (pixel.red() < 40 && pixel.blue() < 40 ? tinted : other)++;
        }
    }
    // A blank picture would also have no other pixels, so a minimum of tinted ones proves that the
    // links were drawn.
    EXPECT_GT(tinted, 50);
    EXPECT_EQ(other, 0);
}

// The window as the program opens it: a folder added, a note moved into it and the list filtered.
class NotesWindowView : public ::testing::Test, protected test::NotesRig
{
protected:
    // The import path has to be set before the first show, when the QML needs its modules.
    NotesWindowView() { engine.addImportPath(QStringLiteral("qrc:/")); }

    const test::InLanguage portuguese{"pt"};
    // A store whose first load the test holds, kept until the window is gone.
    test::HeldLoad load;
    // Declared before the engine and the controller, so it is destroyed after both.
    std::unique_ptr<NotesStore> loading;
    QQmlEngine engine;
    // Keeps a reference to the engine, so it must stay declared after it.
    NotesWindowController controller{engine, {}, nullptr};
};

TEST_F(NotesWindowView, AFolderIsAddedFromItsFieldAndItsChipFiltersTheList)
{
    const NoteItem moved = note(QStringLiteral("Compras\nleite"));
    note(QStringLiteral("Outra"));
    controller.show(store, moved.id);
    QQuickWindow *window = controller.window();
    ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window));
    NotesWindowModel *model = controller.model();
    QQuickItem &root = *window->contentItem();

    click(*window, *named(root, QStringLiteral("addFolder")));
    ASSERT_TRUE(model->addingFolder());
    QQuickItem *field = named(root, QStringLiteral("newFolder"));
    ASSERT_TRUE(field);
    // The trailing space is typed on purpose: the folder is stored as Casa, trimmed.
    typeAndReturn(*window, *field, QStringLiteral("Casa "));
    EXPECT_EQ(store.folders(), (QStringList{QStringLiteral("Geral"), QStringLiteral("Casa")}));
    EXPECT_FALSE(model->addingFolder());

    // rowMenu picks the note that the next choose acts on, so the two calls must come in this
    // order.
    model->rowMenu(wire::uuidText(moved.id));
    // The number is the folder's place in the list checked above: Geral is 0 and Casa is 1.
    model->choose(QStringLiteral("move.1"));
    QQuickItem *chip = nullptr;
    // The lambda stores the chip as it looks for it, so the pointer is set once the wait succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (chip = named(root, QStringLiteral("chip-Casa"))) != nullptr; }));
    click(*window, *chip);
    EXPECT_EQ(model->folder(), QStringLiteral("Casa"));
    ASSERT_EQ(model->filtered().size(), 1);
    EXPECT_EQ(model->filtered().first().id, moved.id);
    window->close();
}

// A window opened while the notes load is covered by a busy sign, which goes when they arrive.
TEST_F(NotesWindowView, ABusySignCoversTheWindowUntilTheNotesArrive)
{
    const NoteItem kept = note(QStringLiteral("guardada"));
    loading = storeWithHeldLoad(load);
    // No note is asked for and ensureLoaded isn't called, so showing the window must itself start
    // the load.
    controller.show(*loading, std::nullopt);
    QQuickWindow *window = controller.window();
    ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window) && QQuickTest::qWaitForPolish(window));
    QQuickItem &root = *window->contentItem();
    ASSERT_TRUE(named(root, QStringLiteral("loadingCover")));

    load.arrive();
    ASSERT_TRUE(QTest::qWaitFor([&] { return named(root, QStringLiteral("loadingCover")) == nullptr; }));
    // With nothing asked for, the only note that arrives becomes the selected one.
    EXPECT_EQ(controller.model()->selected(), kept.id);
    window->close();
}

TEST_F(NotesWindowView, ARightClickOnARowOpensItsMenuAndLeavesTheSelection)
{
    const NoteItem older = note(QStringLiteral("Antiga"));
    scheduler.advance(1);
    const NoteItem newer = note(QStringLiteral("Nova"));
    controller.show(store, newer.id);
    QQuickWindow *window = controller.window();
    ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window) && QQuickTest::qWaitForPolish(window));
    QQuickItem *list = named(*window->contentItem(), QStringLiteral("noteList"));
    ASSERT_TRUE(list);
    QQuickItem *olderRow = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QQuickItem *item : list->property("contentItem").value<QQuickItem *>()->childItems()) {
            // Each row hands its data over as a map, and the id in it is text, so the note's id is
            // turned into the same form to compare.
            if (item->property("row").toMap().value(QStringLiteral("id")) == wire::uuidText(older.id))
                olderRow = item;
        }
        return olderRow != nullptr;
    }));
    // The point is taken near the row's top left corner, 40 across and 10 down, and mapped to
    // window coordinates.
    QTest::mouseClick(window, Qt::RightButton, {}, olderRow->mapToScene(QPointF(40, 10)).toPoint());
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.model()->selected(), newer.id);
    // The menu that opened is the row's own.
    controller.model()->choose(QStringLiteral("lock"));
    // choose acts on the note whose menu is open. Had the menu followed the selection, Nova would
    // have been locked instead.
    EXPECT_TRUE(noteWith(older.id)->isLocked());
    window->close();
}

// The detail used with the keyboard and the mouse: typing keeps the field's own text and caret,
// the preview's boxes and links act on the store, and the lock goes through the owner's prompt.
class NotesDetailView : public NotesWindowView
{
protected:
    // Opens the window at `id` and waits for the detail to show it.
    void open(std::optional<QUuid> id)
    {
        controller.show(store, id);
        // Stored before the ASSERT so that TearDown can close the window even when it isn't
        // exposed in time.
        window = controller.window();
        ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window) && QQuickTest::qWaitForPolish(window));
        model = controller.model();
    }

    // Returns null after a timeout, with the failure recorded but the test still running, so
    // callers check the result before using it.
    QQuickItem *waitFor(const QString &name)
    {
        QQuickItem *item = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (item = named(*window->contentItem(), name)) != nullptr; }))
            << name.toStdString();
        return item;
    }

    void TearDown() override
    {
        // Still null when a test ends before open has fetched the window.
        if (window)
            window->close();
    }

    QQuickWindow *window = nullptr;
    NotesWindowModel *model = nullptr;
};

TEST_F(NotesDetailView, TypingInTheFieldsWritesTheNoteAndKeepsTheCaret)
{
    const NoteItem made = store.create(QStringLiteral("Geral"));
    open(made.id);
    // Title and body are typed into in the editor, so the preview is turned off first.
    model->setPreviewMode(false);
    QQuickItem *title = waitFor(QStringLiteral("title"));
    ASSERT_TRUE(title);
    title->forceActiveFocus();
    for (const char typed : std::string("Plans "))
        QTest::keyClick(window, typed);
    // Each key is written to the store at once, and the trailing space is kept while typing.
    // Trimming it would pull the caret back from 6 to 5.
    EXPECT_EQ(noteWith(made.id)->text, QStringLiteral("Plans "));
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Plans "));
    EXPECT_EQ(title->property("cursorPosition").toInt(), 6);
    // Removes that space, so the note reads Plans before the body is added.
    QTest::keyClick(window, Qt::Key_Backspace);

    QQuickItem *body = waitFor(QStringLiteral("body"));
    ASSERT_TRUE(body);
    body->forceActiveFocus();
    for (const char typed : std::string("milk"))
        QTest::keyClick(window, typed);
    // The store keeps one text: the title, a line break, then the body. The caret checked next
    // counts within the body alone, so it is 4 and not 10.
    EXPECT_EQ(noteWith(made.id)->text, QStringLiteral("Plans\nmilk"));
    EXPECT_EQ(body->property("cursorPosition").toInt(), 4);

    // A change made elsewhere reaches the open editor.
    store.update(made.id, QStringLiteral("Plans\nbread"));
    EXPECT_EQ(body->property("text").toString(), QStringLiteral("bread"));
}

// WithParamInterface adds the parameter to an existing fixture, so the window set-up is shared
// with the plain tests.
class NotesDetailReturnView : public NotesDetailView, public ::testing::WithParamInterface<bool>
{
};

// Return in the title goes on to the body, at its start, from the editor and from the preview.
TEST_P(NotesDetailReturnView, ReturnInTheTitleMovesToTheStartOfTheBody)
{
    const NoteItem made = note(QStringLiteral("Plans\nmilk"));
    open(made.id);
    // The parameter is the mode the test starts from: true for the preview, false for the editor.
    model->setPreviewMode(GetParam());
    QQuickItem *title = waitFor(QStringLiteral("title"));
    ASSERT_TRUE(title);
    title->forceActiveFocus();
    ASSERT_TRUE(title->hasActiveFocus());

    QTest::keyClick(window, Qt::Key_Return);
    // The editor is shown at once, from the preview too.
    QQuickItem *body = named(*window->contentItem(), QStringLiteral("body"));
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->hasActiveFocus());
    EXPECT_EQ(model->detailMode(), QStringLiteral("write"));
    EXPECT_EQ(body->property("cursorPosition").toInt(), 0);
    for (const char typed : std::string("fresh "))
        QTest::keyClick(window, typed);
    // The typed text lands before milk, which shows that the caret stood at the start of the body
    // and that Return added no line of its own.
    EXPECT_EQ(noteWith(made.id)->text, QStringLiteral("Plans\nfresh milk"));
}

INSTANTIATE_TEST_SUITE_P(FromEitherMode, NotesDetailReturnView, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             // Names the two runs in the test report, in place of 0 and 1.
                             return std::string(info.param ? "Preview" : "Editor");
                         });

struct PencilCase
{
    // Becomes part of the test's name, so it must be unique in the list and use only letters,
    // digits and underscores.
    const char *name;
    const char *note;
    const char *typed;
    const char *written;
};

class NotesDetailPencilView : public NotesDetailView, public ::testing::WithParamInterface<PencilCase>
{
};

// The pencil puts the keyboard in the note, after its text; a note without a title is written
// from its title.
TEST_P(NotesDetailPencilView, TypingAfterThePencilWritesTheNote)
{
    const NoteItem made = note(QString::fromUtf8(GetParam().note));
    open(made.id);
    // An opened note starts in the preview, an empty one included; otherwise the click would
    // switch the editor off.
    ASSERT_EQ(model->detailMode(), QStringLiteral("preview"));
    QQuickItem *pencil = waitFor(QStringLiteral("modeToggle"));
    ASSERT_TRUE(pencil);
    click(*window, *pencil);
    ASSERT_EQ(model->detailMode(), QStringLiteral("write"));

    // Nothing is focused by hand here: the keys reach the note only if the click on the pencil has
    // moved the focus.
    for (const char typed : std::string(GetParam().typed))
        QTest::keyClick(window, typed);
    EXPECT_EQ(noteWith(made.id)->text.toStdString(), GetParam().written);
}

// With a title the keys go to the end of the body, so a leading space in the typed text gives
// leite e ovos. With no text at all they go to the title, and no line break is added.
INSTANTIATE_TEST_SUITE_P(
    Notes, NotesDetailPencilView,
    ::testing::Values(PencilCase{"EmptyBody", "Compras", "leite", "Compras\nleite"},
                      PencilCase{"WrittenBody", "Compras\nleite", " e ovos", "Compras\nleite e ovos"},
                      PencilCase{"NothingWritten", "", "Compras", "Compras"}),
    [](const ::testing::TestParamInfo<PencilCase> &info) { return std::string(info.param.name); });

TEST_F(NotesDetailView, ThePreviewTicksABoxAndFollowsALinkToANewNote)
{
    // One note holds both a box and a link, and it sits in a folder of its own so that the new
    // note's folder can be checked.
    const NoteItem list = note(QStringLiteral("Shopping\n- [ ] milk\nSee [[Ideas]]"), QStringLiteral("Casa"));
    open(list.id);
    QQuickItem *box = waitFor(QStringLiteral("checkBox"));
    ASSERT_TRUE(box);
    click(*window, *box);
    // Ticking the box rewrites the note's source from [ ] to [x]. Only the lines up to the box are
    // compared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return noteWith(list.id)->text.startsWith(QStringLiteral("Shopping\n- [x] milk")); }));

    QQuickItem *paragraph = waitFor(QStringLiteral("paragraph"));
    ASSERT_TRUE(paragraph);
    const QString link = paragraph->property("text").toString();
    ASSERT_TRUE(link.contains(QStringLiteral("dirovoziri:")));
    // The signal is raised directly, so the test needn't know where the link is drawn. The address
    // is cut from the rich text: all that follows the first href=\", up to the next quote.
    QMetaObject::invokeMethod(paragraph, "linkActivated",
                              Q_ARG(QString, link.section(QStringLiteral("href=\""), 1).section(u'"', 0, 0)));
    ASSERT_TRUE(model->selected());
    EXPECT_NE(*model->selected(), list.id);
    EXPECT_EQ(noteWith(*model->selected())->text, QStringLiteral("Ideas"));
    // The link's target didn't exist, so a note with that title is made in the folder of the note
    // that links to it, not in the default one.
    EXPECT_EQ(noteWith(*model->selected())->effectiveFolder(), QStringLiteral("Casa"));
    EXPECT_EQ(model->detailMode(), QStringLiteral("write"));
    QQuickItem *title = waitFor(QStringLiteral("title"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(QTest::qWaitFor([&] { return title->property("text").toString() == QStringLiteral("Ideas"); }));
}

TEST_F(NotesDetailView, TheLockButtonSealsTheNoteAndUnlockAsksOnce)
{
    const NoteItem secret = note(QStringLiteral("Secret\nbody"));
    open(secret.id);
    QQuickItem *lock = waitFor(QStringLiteral("lockButton"));
    ASSERT_TRUE(lock);
    // Locking takes effect at once, without a prompt; only unlocking asks the owner.
    click(*window, *lock);
    ASSERT_TRUE(noteWith(secret.id)->isLocked());
    QQuickItem *unlock = waitFor(QStringLiteral("unlock"));
    ASSERT_TRUE(unlock);
    // A locked note has no text to edit or preview, so the switch between the two must be out of
    // view.
    EXPECT_EQ(named(*window->contentItem(), QStringLiteral("modeToggle")), nullptr);
    // The second click comes while the first prompt is still unanswered and must not add another.
    click(*window, *unlock);
    click(*window, *unlock);
    EXPECT_EQ(authentication.pending(), 1);
    authentication.answerNext(false);
    EXPECT_TRUE(noteWith(secret.id)->isLocked());
    EXPECT_TRUE(waitFor(QStringLiteral("lockedView")));

    // The refusal has ended the first request, so a new one can be made, this time from the
    // toolbar's button.
    click(*window, *waitFor(QStringLiteral("lockButton")));
    ASSERT_EQ(authentication.pending(), 1);
    authentication.answerNext(true);
    EXPECT_FALSE(noteWith(secret.id)->isLocked());
    EXPECT_TRUE(waitFor(QStringLiteral("markdown")));
}

TEST_F(NotesDetailView, ALongFolderNameIsCutShortBeforeTheToolbarButtons)
{
    const QString folder = QStringLiteral("Projects for the long winter evenings and the weekends by the sea");
    store.addFolder(folder);
    const NoteItem filed = note(QStringLiteral("Plans"), folder);
    open(filed.id);
    window->resize(780, 480);
    // A resize takes effect when the window system answers, so the content's width is waited for
    // before anything is measured.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->contentItem()->width() == 780; }));
    QQuickItem *badge = waitFor(QStringLiteral("badge"));
    QQuickItem *toggle = waitFor(QStringLiteral("modeToggle"));
    ASSERT_TRUE(badge && toggle);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    const double badgeEnd = badge->mapToScene(QPointF(badge->width(), 0)).x();
    // Compares the badge's right edge with the button's left edge in scene coordinates; at least
    // 12 points must stay between them.
    EXPECT_LE(badgeEnd, toggle->mapToScene(QPointF(0, 0)).x() - 12);
    // Truncated means the name itself was shortened, and didn't merely happen to fit.
    EXPECT_TRUE(named(*window->contentItem(), QStringLiteral("folderName"))->property("truncated").toBool());
}

// Where the title field shows its first character: left of the field when it is scrolled.
double firstCharacterX(QQuickItem &field)
{
    QRectF first;
    // The field's C++ class isn't public in Qt Quick, so its method is called by name. Position 0
    // is the first character, and x is relative to the field's left edge.
    QMetaObject::invokeMethod(&field, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, 0));
    return first.x();
}

TEST_F(NotesDetailView, ALongTitleIsShownFromItsStartWhenOpenedAndWhenLeft)
{
    const QString title = QStringLiteral("Orçamento da viagem a Lisboa com hotel, passeios, museus, comida, "
                                         "trens e o aluguel do carro para a semana inteira: 850 euros");
    const NoteItem trip = note(title + QStringLiteral("\nhotel"));
    open(trip.id);
    model->setPreviewMode(false);
    QQuickItem *field = waitFor(QStringLiteral("title"));
    ASSERT_TRUE(field);
    // Opened narrow, then widened, as a window manager sizes a new window.
    window->resize(560, 480);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->contentItem()->width() == 560; }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    window->resize(780, 480);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->contentItem()->width() == 780; }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    // Makes sure the title really is too long for the field; a title that fits would pass the
    // checks below without proving a thing.
    ASSERT_GT(field->property("contentWidth").toDouble(), field->width());
    EXPECT_EQ(field->property("cursorPosition").toInt(), 0);
    EXPECT_GE(firstCharacterX(*field), 0);

    // Read to its end while typing, then left for the body: the title shows its start again.
    field->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_End);
    // End must have scrolled the start out on the left, or the return to it checked below would be
    // no change.
    ASSERT_LT(firstCharacterX(*field), 0);
    QQuickItem *body = waitFor(QStringLiteral("body"));
    ASSERT_TRUE(body);
    // Moving the focus to the body is what makes the title field scroll back.
    body->forceActiveFocus();
    EXPECT_GE(firstCharacterX(*field), 0);
}

// Read in the preview, a title too long for the window ends in "…"; edited, the field shows it
// whole, from where the caret is.
TEST_F(NotesDetailView, ALongTitleEndsInAnEllipsisUntilItIsEdited)
{
    const QString title = QStringLiteral("Orçamento da viagem a Lisboa com hotel, passeios, museus, comida, "
                                         "trens e o aluguel do carro para a semana inteira: 850 euros");
    const NoteItem trip = note(title + QStringLiteral("\nhotel"));
    open(trip.id);
    ASSERT_EQ(model->detailMode(), QStringLiteral("preview"));
    QQuickItem *field = waitFor(QStringLiteral("title"));
    QQuickItem *shown = waitFor(QStringLiteral("shownTitle"));
    ASSERT_TRUE(field && shown);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    // The item keeps the whole title as its text; the cut is made only in drawing, so truncated is
    // what tells that the ellipsis is there.
    EXPECT_EQ(shown->property("text").toString(), title);
    EXPECT_TRUE(shown->property("truncated").toBool());
    // The cut title must not run past the right edge of the field it covers.
    EXPECT_LE(shown->mapToScene(QPointF(shown->width(), 0)).x(), field->mapToScene(QPointF(field->width(), 0)).x());
    // Only the cut title is drawn, not the field's text under it.
    EXPECT_EQ(field->property("color").value<QColor>().alpha(), 0);

    // The click lands on the drawn title, yet the field has to take the focus: the two swap, and
    // the field's text becomes opaque.
    click(*window, *shown);
    ASSERT_TRUE(field->hasActiveFocus());
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(field->property("color").value<QColor>().alpha(), 255);

    // Left for the body, it is cut short again.
    model->setPreviewMode(false);
    QQuickItem *body = waitFor(QStringLiteral("body"));
    ASSERT_TRUE(body);
    // Losing the focus brings the cut title back, in the editor as in the preview.
    body->forceActiveFocus();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->property("truncated").toBool());
}

TEST_F(NotesDetailView, TheEmptyDetailWritesAFirstNoteWithTheTitleFocused)
{
    // The store is empty and no note is asked for, so the detail has nothing to show but its
    // button for a first note.
    open(std::nullopt);
    QQuickItem *create = waitFor(QStringLiteral("createNote"));
    ASSERT_TRUE(create);
    click(*window, *create);
    ASSERT_EQ(store.notes().size(), 1);
    EXPECT_EQ(model->detailMode(), QStringLiteral("write"));
    QQuickItem *title = waitFor(QStringLiteral("title"));
    ASSERT_TRUE(title);
    // The title field appears only once the note exists, so its focus is waited for and not read
    // at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return title->hasActiveFocus(); }));
}

} // namespace
