/*
 * Loads the clipboard tab's QML into a window, sends it mouse events and checks the result in the
 * fake pasteboard, the store and the section model behind the view. build() loads the whole tab,
 * whose section model comes with it, while showHistory() loads just the history list over a model
 * that the test made on the manual clock. Items are then looked up by class name in the window's
 * item tree. Tests fill the stores before building the view, and the layout has to settle before a
 * position is read or clicked.
 */
#include "clipboard/ClipboardSectionModel.h"

#include "ClipboardRig.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>

// Links the static QML plugin into the test binary. Nothing else here refers to it, so without
// this line the linker could drop it and its types would be missing when the QML loads.
Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// The tab as the island builds it, clicked like a user would.
class ClipboardSectionView : public ::testing::Test, protected test::ClipboardRig
{
protected:
    void build()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/clipboard/ClipboardSection.qml")));
        ASSERT_FALSE(component.isError()) << component.errorString().toStdString();
        // Initial properties are set before the component completes, so the tab has its stores
        // from the start. The cast gives null if the root is not a QQuickItem, which the check
        // below catches.
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("store"), QVariant::fromValue(&store)},
             {QStringLiteral("snippets"), QVariant::fromValue(&snippets)},
             {QStringLiteral("pasteStack"), QVariant::fromValue(&stack)}})));
        ASSERT_TRUE(view);
        window.resize(540, 400);
        // This sets the visual parent only. `view` still owns the item and deletes it.
        view->setParentItem(window.contentItem());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
        // The section belongs to the tab; this is a borrowed pointer and is valid only as long as
        // `view` is.
        section = view->property("section").value<ClipboardSectionModel *>();
    }

    // The history list alone, over `history`, shown in the tab's room.
    void showHistory(ClipboardSectionModel &history)
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/clipboard/ClipHistoryView.qml")));
        ASSERT_FALSE(component.isError()) << component.errorString().toStdString();
        view.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{QStringLiteral("section"), QVariant::fromValue(&history)}})));
        ASSERT_TRUE(view);
        window.resize(540, 400);
        // Here no tab lays the list out, so it needs a size of its own; a list without height
        // would show no cards. The method does not wait for the window, so a test that depends on
        // positions waits by itself.
        view->setSize(QSizeF(500, 380));
        view->setParentItem(window.contentItem());
        window.show();
    }

    // The items made from the given view file, in the order of their place on screen.
    QList<QQuickItem *> itemsOf(const char *typeName) const
    {
        QList<QQuickItem *> found;
        QList<QQuickItem *> pending{window.contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            // A type defined in QML gets a generated suffix on its class name, hence the
            // comparison by prefix. isVisible() is false under a hidden parent but true for an
            // item merely scrolled out of view, which the test with the card below the list relies
            // on.
            if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String(typeName)) && item->isVisible())
                found.append(item);
            pending.append(item->childItems());
        }
        // Sorts by height on screen alone, so items side by side come in no fixed order.
        std::sort(found.begin(), found.end(), [this](QQuickItem *a, QQuickItem *b) {
            return a->mapToItem(window.contentItem(), QPointF()).y() < b->mapToItem(window.contentItem(), QPointF()).y();
        });
        return found;
    }

    // The visible symbol of that name, or none.
    QQuickItem *symbol(const QString &name) const
    {
        for (QQuickItem *icon : itemsOf("rv::SymbolIcon")) {
            if (icon->property("name") == name)
                return icon;
        }
        // Null also stands for a symbol that exists but is hidden, because itemsOf() leaves hidden
        // items out. Tests use this to wait for a button to appear.
        return nullptr;
    }

    // Clicks where the item is once the layout has settled.
    void click(QQuickItem *item, QPointF at = {})
    {
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
        // A point left out means the middle of the item. QPointF(0, 0) is the same null point, so
        // the exact top left corner cannot be asked for.
        const QPointF local = at.isNull() ? QPointF(item->width() / 2, item->height() / 2) : at;
        QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(local).toPoint());
        QCoreApplication::processEvents();
    }

    SnippetStore snippets{folder(), keyStore, scheduler, SnippetStore::Options{true, false}};
    PasteStack stack;
    QQmlEngine engine;
    QQuickWindow window;
    // Declared after the engine and the window, so it is destroyed before both; QML items must not
    // outlive their engine.
    std::unique_ptr<QQuickItem> view;
    ClipboardSectionModel *section = nullptr;
};

TEST_F(ClipboardSectionView, ClickingACardCopiesItBackAndMarksIt)
{
    store.record(QStringLiteral("older"));
    store.record(QStringLiteral("newest"));
    build();
    const QList<QQuickItem *> cards = itemsOf("ClipCard");
    ASSERT_EQ(cards.size(), 2);

    // itemsOf() sorts from the top, so card 1 is the older clip. The point is near the left edge,
    // on the card itself and away from its buttons.
    click(cards.at(1), QPointF(60, cards.at(1)->height() / 2));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("older"));
    EXPECT_EQ(section->copiedId(), uuidText(store.items().at(1).id));
    EXPECT_TRUE(cards.at(1)->property("copied").toBool());
    EXPECT_FALSE(cards.at(0)->property("copied").toBool());
}

TEST_F(ClipboardSectionView, ThePinButtonPinsWithoutCopying)
{
    store.record(QStringLiteral("keep me"));
    build();
    const QList<QQuickItem *> cards = itemsOf("ClipCard");
    ASSERT_EQ(cards.size(), 1);
    // The click on the pin must not reach the card beneath it, which would copy the clip. The
    // unchanged number of writes and the empty copiedId show that it did not.
    const int writes = pasteboard.ownWrites;

    // The pointer comes over the card first, which brings its copy button in.
    QTest::mouseMove(&window, cards.constFirst()->mapToScene(QPointF(20, 20)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return symbol(QStringLiteral("arrow.down.doc")) != nullptr; }));
    QQuickItem *pin = symbol(QStringLiteral("pin"));
    ASSERT_TRUE(pin);
    click(pin);
    EXPECT_TRUE(store.items().constFirst().isPinned());
    EXPECT_EQ(pasteboard.ownWrites, writes);
    EXPECT_TRUE(section->copiedId().isEmpty());
}

// The user aims at the pin seen before the pointer reached the card: hovering brings the copy
// button in beside it, and the click there still pins.
TEST_F(ClipboardSectionView, ThePinStaysWhereItWasWhileTheCardIsHovered)
{
    store.record(QStringLiteral("keep me"));
    build();
    const QList<QQuickItem *> cards = itemsOf("ClipCard");
    ASSERT_EQ(cards.size(), 1);
    QQuickItem *pin = symbol(QStringLiteral("pin"));
    ASSERT_TRUE(pin);
    // Makes sure that the pin's place is taken before the copy button shows; otherwise the
    // comparison below would prove nothing.
    ASSERT_EQ(symbol(QStringLiteral("arrow.down.doc")), nullptr);
    const QPointF seen = pin->mapToScene(QPointF(pin->width() / 2, pin->height() / 2));
    const int writes = pasteboard.ownWrites;

    QTest::mouseMove(&window, cards.constFirst()->mapToScene(QPointF(20, 20)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return symbol(QStringLiteral("arrow.down.doc")) != nullptr; }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    EXPECT_EQ(pin->mapToScene(QPointF(pin->width() / 2, pin->height() / 2)), seen);
    QTest::mouseMove(&window, seen.toPoint());
    // Clicks the remembered point instead of using click(pin), which would follow the pin to
    // wherever it had moved.
    QTest::mouseClick(&window, Qt::LeftButton, {}, seen.toPoint());
    QCoreApplication::processEvents();
    EXPECT_TRUE(store.items().constFirst().isPinned());
    EXPECT_EQ(pasteboard.ownWrites, writes);
    EXPECT_TRUE(section->copiedId().isEmpty());
}

TEST_F(ClipboardSectionView, TheQueuePillShowsTheQueue)
{
    stack.push(QStringLiteral("next up"));
    build();
    EXPECT_EQ(itemsOf("PasteQueueView").size(), 0);

    const QList<QQuickItem *> pills = itemsOf("ClipModePicker");
    ASSERT_EQ(pills.size(), 1);
    // The pills in order: history, snippets, queue; the last one sits at the row's end.
    click(pills.constFirst(), QPointF(pills.constFirst()->width() - 10, pills.constFirst()->height() / 2));
    // Both the model and the view have to switch. itemsOf() counts visible items, so the history
    // list may still exist, but it must not show.
    EXPECT_EQ(section->mode(), ClipMode::Stack);
    EXPECT_EQ(itemsOf("PasteQueueView").size(), 1);
    EXPECT_EQ(itemsOf("ClipHistoryView").size(), 0);
}

// Each card's label turns at its own moment, the cards staying as they are.
TEST_F(ClipboardSectionView, EachCardsAgeFollowsTheClockAndSaysOneMinuteAMinuteLater)
{
    // Built on the rig's scheduler, so the labels move only when the test advances the clock.
    ClipboardSectionModel history(scheduler, pasteboard);
    history.setStore(&store);
    store.record(QStringLiteral("older"));
    scheduler.advance(3);
    store.record(QStringLiteral("just copied"));
    ASSERT_NO_FATAL_FAILURE(showHistory(history));
    QCoreApplication::processEvents();

    const QList<QQuickItem *> cards = itemsOf("ClipCard");
    ASSERT_EQ(cards.size(), 2);
    const auto labels = [&cards] {
        QStringList labels;
        for (QQuickItem *card : cards) {
            // Found by object name. "(none)" keeps a card without an age item apart from one whose
            // age is empty.
            auto *age = card->findChild<QQuickItem *>(QStringLiteral("age"));
            labels << (age ? age->property("text").toString() : QStringLiteral("(none)"));
        }
        return labels;
    };
    // Top card first, the ages in seconds are 0 and 3, then 2 and 5, 5 and 8, and at last 60 and
    // 63. The border at 5 s is thus crossed by one card at a time.
    EXPECT_EQ(labels(), QStringList({"agora", "agora"}));
    scheduler.advance(2);
    EXPECT_EQ(labels(), QStringList({"agora", "5s"}));
    scheduler.advance(3);
    EXPECT_EQ(labels(), QStringList({"5s", "8s"}));
    scheduler.advance(55);
    EXPECT_EQ(labels(), QStringList({"1min", "1min"}));
    // The same item pointers in the same order: the labels changed inside the cards, and none was
    // made anew.
    EXPECT_EQ(itemsOf("ClipCard"), cards);
    // The view goes before the model it shows, as in the tab.
    view.reset();
}

// A card kept ready below the list, out of sight, keeps the age it said until it scrolls into
// sight: a label moving where nobody sees it would cost the tab a frame.
TEST_F(ClipboardSectionView, ACardOutOfSightKeepsItsAgeUntilItComesIntoSight)
{
    ClipboardSectionModel history(scheduler, pasteboard);
    history.setStore(&store);
    for (int i = 0; i < 20; ++i)
        store.record(QStringLiteral("clip %1").arg(i));
    ASSERT_NO_FATAL_FAILURE(showHistory(history));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));

    const QList<QQuickItem *> cards = itemsOf("ClipCard");
    ASSERT_FALSE(cards.isEmpty());
    // A ListView puts its cards into a content item, so the list is two parents up. The next check
    // guards this assumption.
    QQuickItem *list = cards.constFirst()->parentItem()->parentItem();
    ASSERT_TRUE(list->inherits("QQuickListView"));
    QQuickItem *below = nullptr;
    for (QQuickItem *card : cards) {
        // Measured in the list's own coordinates, a top edge at or past the list's height means
        // that no part of the card is in sight.
        if (card->mapToItem(list, QPointF()).y() >= list->height()) {
            below = card;
            break;
        }
    }
    ASSERT_TRUE(below) << "no card is kept ready below the list";
    const auto ageOf = [](QQuickItem *card) {
        auto *age = card->findChild<QQuickItem *>(QStringLiteral("age"));
        return age ? age->property("text").toString() : QStringLiteral("(none)");
    };
    EXPECT_EQ(ageOf(cards.constFirst()), "agora");
    EXPECT_EQ(ageOf(below), "agora");

    scheduler.advance(5);
    EXPECT_EQ(ageOf(cards.constFirst()), "5s");
    EXPECT_EQ(ageOf(below), "agora");

    // A card's y is its place in the scrolled content, so this brings the card towards the top.
    // The clock does not move here: "5s" has to come from the scrolling alone.
    list->setProperty("contentY", below->y());
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    EXPECT_LT(below->mapToItem(list, QPointF()).y(), list->height());
    EXPECT_EQ(ageOf(below), "5s");
    // `history` is a local and ends before the fixture's members do, so the view that shows it
    // must go first.
    view.reset();
}

// The snippet prompts are made the first time one shows, and show as they always did.
TEST_F(ClipboardSectionView, TheSnippetPromptIsMadeWhenItFirstShows)
{
    store.record(QStringLiteral("assinatura do e-mail"));
    build();
    EXPECT_EQ(itemsOf("SnippetPrompts").size(), 0);

    section->seedSnippetFromClipboard();
    ASSERT_TRUE(section->savingSnippet());
    ASSERT_TRUE(QTest::qWaitFor([this] { return itemsOf("SnippetPrompts").size() == 1; }));
    QObject *prompt = nullptr;
    for (QObject *dialog : itemsOf("SnippetPrompts").constFirst()->findChildren<QObject *>()) {
        // The item holds more than one object, so the dialog is picked by its type and its title
        // together.
        if (dialog->inherits("QQuickDialog") && dialog->property("title") == QStringLiteral("Novo snippet"))
            prompt = dialog;
    }
    ASSERT_TRUE(prompt);
    // "opened" turns true after the opening transition and "visible" turns false after the closing
    // one, so both are waited for instead of checked at once.
    EXPECT_TRUE(QTest::qWaitFor([prompt] { return prompt->property("opened").toBool(); }));

    section->cancelSnippet();
    EXPECT_TRUE(QTest::qWaitFor([prompt] { return !prompt->property("visible").toBool(); }));
    // Closing hides the dialog but keeps the item that holds it, so a later prompt does not have
    // to make it again.
    EXPECT_EQ(itemsOf("SnippetPrompts").size(), 1);
}

} // namespace
