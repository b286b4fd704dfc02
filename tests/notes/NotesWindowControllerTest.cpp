/*
 * Checks how the notes window opens, opens again, closes and follows requests for a note. Every
 * test calls show on a single controller, mostly through a helper that waits until the window is
 * on screen, and then reads the window or its model. The fixture's rig supplies the store, the
 * notes and a scheduler that the tests advance by hand.
 */
#include "ui/ActivationPolicyCoordinator.h"
#include "notes/NotesWindowController.h"
#include "notes/NotesWindowModel.h"

#include "NotesRig.h"

#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

// Links the plugin's QML types into the test program; the macro refers to global symbols, so it
// has to stay outside the namespaces.
Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// The notes window as the program opens it, offscreen, over a loaded store.
class NotesWindowControllerTest : public ::testing::Test, protected test::NotesRig
{
protected:
    NotesWindowControllerTest() { engine.addImportPath(QStringLiteral("qrc:/")); }

    // Returns the model once the window is exposed and its items are polished, or null if any of
    // this fails, so callers assert on the result before using it.
    NotesWindowModel *shown(std::optional<QUuid> select)
    {
        controller.show(store, select);
        QQuickWindow *window = controller.window();
        if (window && QTest::qWaitForWindowExposed(window) && QQuickTest::qWaitForPolish(window))
            return controller.model();
        return nullptr;
    }

    // Declared before the controller, which is built with it and so is destroyed first.
    QQmlEngine engine;
    NotesWindowController controller{engine, {}, nullptr};
};

TEST_F(NotesWindowControllerTest, ShowingTwiceKeepsOneCountedWindowUntilItCloses)
{
    // The count is static and carries over between tests, so a window left counted by an earlier
    // one would fail here.
    ASSERT_EQ(ActivationPolicyCoordinator::count(), 0);
    ASSERT_TRUE(shown(std::nullopt));
    QQuickWindow *first = controller.window();
    controller.show(store, std::nullopt);
    EXPECT_EQ(controller.window(), first);
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    EXPECT_EQ(first->size(), NotesWindowController::size + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(first->minimumSize(), NotesWindowController::minimumSize + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(first->title(), QStringLiteral("Notas"));
    EXPECT_EQ(first->color(), NotesWindowModel::contentFill());

    first->close();
    // No events are processed after close, so the window and its count must both be gone by the
    // time close returns.
    EXPECT_FALSE(controller.window());
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 0);
}

TEST_F(NotesWindowControllerTest, AFreshWindowSelectsTheLatestChangedNoteOrNothing)
{
    NotesWindowModel *empty = shown(std::nullopt);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->selected());
    controller.window()->close();

    // The changes run older, newer, then older again, with the clock moved between them: order of
    // creation would pick newer, order of change picks older.
    const NoteItem older = note(QStringLiteral("antiga"));
    scheduler.advance(1);
    const NoteItem newer = note(QStringLiteral("nova"));
    scheduler.advance(1);
    store.update(older.id, QStringLiteral("antiga, mudada"));
    NotesWindowModel *window = shown(std::nullopt);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->selected(), older.id);
    EXPECT_TRUE(window->previewMode());
    EXPECT_NE(window->selected(), newer.id);
}

TEST_F(NotesWindowControllerTest, ANoteAskedForIsSelectedInThePreviewAndNoneKeepsTheSelection)
{
    const NoteItem first = note(QStringLiteral("uma"));
    const NoteItem second = note(QStringLiteral("outra"));
    NotesWindowModel *window = shown(first.id);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->selected(), first.id);

    // Leaves the preview, so that the next request has to bring it back.
    window->newNote();
    ASSERT_FALSE(window->previewMode());
    controller.show(store, second.id);
    EXPECT_EQ(controller.model(), window);
    EXPECT_EQ(window->selected(), second.id);
    EXPECT_TRUE(window->previewMode());
    EXPECT_FALSE(window->titleFocused());

    controller.show(store, std::nullopt);
    EXPECT_EQ(window->selected(), second.id);
}

TEST_F(NotesWindowControllerTest, AskingAgainForTheNoteAlreadyAskedForChangesNothing)
{
    const NoteItem asked = note(QStringLiteral("pedida"));
    const NoteItem other = note(QStringLiteral("outra"));
    NotesWindowModel *window = shown(asked.id);
    ASSERT_TRUE(window);
    window->openNote(other.id);
    window->setPreviewMode(false);
    window->setTitleFocused(true);

    // The last request was for this same note, so the later move to the other note, the editing
    // mode and the title focus all stay.
    controller.show(store, asked.id);
    EXPECT_EQ(window->selected(), other.id);
    EXPECT_FALSE(window->previewMode());
    EXPECT_TRUE(window->titleFocused());

    // Another note is a new request.
    controller.show(store, other.id);
    controller.show(store, asked.id);
    EXPECT_EQ(window->selected(), asked.id);
    EXPECT_TRUE(window->previewMode());
    EXPECT_FALSE(window->titleFocused());
}

TEST_F(NotesWindowControllerTest, ANoteMadeByTheQuickNoteKeyIsSelectedInTheOpenWindow)
{
    note(QStringLiteral("uma"));
    NotesWindowModel *window = shown(std::nullopt);
    ASSERT_TRUE(window);
    // What the quick-note key does: a new note, then asks the views for it.
    const NoteItem quick = store.create(QStringLiteral("Geral"));
    store.setFocusNote(quick.id);
    EXPECT_EQ(window->selected(), quick.id);
    EXPECT_TRUE(window->previewMode());
}

TEST_F(NotesWindowControllerTest, ShowingLoadsTheStoreOnFirstUse)
{
    test::NotesRig unloaded;
    NotesStore fresh(unloaded.authentication, unloaded.scheduler, NoteVault(*unloaded.keys),
                     unloaded.folder.path() + QStringLiteral("/fresh"));
    ASSERT_FALSE(fresh.isLoaded());
    controller.show(fresh, std::nullopt);
    EXPECT_TRUE(fresh.isLoaded());
    // The controller belongs to the fixture and outlives fresh and unloaded, which are destroyed
    // when this body ends, so the window is closed first.
    controller.window()->close();
}

} // namespace
