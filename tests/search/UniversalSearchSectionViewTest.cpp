/*
 * Loads the tab's QML into a real window and checks that keys, typing and clicks get from the text
 * field and the rows to the model. A test fills the rig's clipboard history, and the seed if it
 * wants one, and then calls build(), which creates the view, waits for it to settle and finds its
 * model and input field. After that, press(), type() and click() send events to the window, and
 * the results are read from the model, the stores and the visible items. Items that QML updates
 * later are waited for.
 */
#include "search/UniversalSearchModel.h"

#include "infra/UserDefaults.h"
#include "notch/IslandRig.h"
#include "search/SearchEngine.h"
#include "ui/Theme.h"

#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>

// The QML module is linked in statically. This macro refers to its plugin so that the linker keeps
// it and its types are registered.
Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// The search tab as the island builds it, typed into and clicked like a user would.
class UniversalSearchSectionView : public ::testing::Test, protected test::IslandRig
{
protected:
    // Sets up the island but not the host: the QML creates its own model and receives the host in
    // build().
    UniversalSearchSectionView()
    {
        UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("pt"));
        model.setSection(IslandSection::Search);
        model.setExpanded(true);
    }

    // Call it after the stores and the seed are filled, since the tab reads the seed when it
    // appears. It returns void because the ASSERT macros require that.
    void build()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine,
                                QUrl(QStringLiteral("qrc:/RodudoVirer/search/UniversalSearchSection.qml")));
        ASSERT_FALSE(component.isError()) << component.errorString().toStdString();
        // The host is given as an initial property so that it is set before the component
        // completes, not after its first bindings have run.
        view.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue(model.searchHost())}})));
        ASSERT_TRUE(view);
        window.resize(524, 200);
        // The view has no layout of its own around it, so it gets the window's size explicitly;
        // otherwise the rows could have no room to show.
        view->setSize(QSizeF(524, 200));
        view->setParentItem(window.contentItem());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Waits for the pending layout, so the items have their positions before the tests look
        // for them.
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
        // Both pointers belong to the view and are valid as long as it is.
        search = view->property("search").value<UniversalSearchModel *>();
        input = view->findChild<QQuickItem *>(QStringLiteral("queryInput"));
        ASSERT_TRUE(search);
        ASSERT_TRUE(input);
        // Key events sent to the window go to the item with the active focus, so no key may be
        // sent before the field has it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return input->hasActiveFocus(); }));
    }

    // Builds the events by hand because QTest::keyClick cannot mark a press as an automatic
    // repeat. The text is empty, so use type() for characters that should land in the field.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QCoreApplication::sendEvent(&window, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
        QCoreApplication::sendEvent(&window, &up);
    }

    // Sends one key click per char, so the text has to be plain ASCII.
    void type(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(&window, *c);
    }

    // The items of that object name shown (with every parent shown), top to bottom, then left to right.
    QList<QQuickItem *> visibleNamed(const QString &name) const
    {
        QList<QQuickItem *> found;
        QList<QQuickItem *> pending{view.get()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            // Leaves out the item's whole subtree as well, since its children are not added to the
            // queue.
            if (!item->isVisible())
                continue;
            if (item->objectName() == name)
                found.append(item);
            pending.append(item->childItems());
        }
        std::sort(found.begin(), found.end(), [this](QQuickItem *a, QQuickItem *b) {
            // The items have different parents, so their positions compare only after being mapped
            // to the window.
            const QPointF pa = a->mapToItem(window.contentItem(), QPointF());
            const QPointF pb = b->mapToItem(window.contentItem(), QPointF());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return found;
    }

    void click(QQuickItem *item)
    {
        // Rows or pills may have just changed; their layout has to be finished before the centre
        // is computed, or the click could land elsewhere.
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    double uses(const QString &id)
    {
        return model.search().frecency().score(id, double(scheduler.wallNow().toMSecsSinceEpoch()) / 1000.0);
    }

    QQmlEngine engine;
    QQuickWindow window;
    // Declared after the engine and the window, so it is destroyed before both of them.
    std::unique_ptr<QQuickItem> view;
    UniversalSearchModel *search = nullptr;
    QQuickItem *input = nullptr;
};

TEST_F(UniversalSearchSectionView, TheSeedFillsTheFocusedFieldAndTypingAndArrowsReachTheList)
{
    clipboard.record(QStringLiteral("nota azul"));
    clipboard.record(QStringLiteral("nota verde"));
    clipboard.record(QStringLiteral("outra coisa"));
    model.searchSeed = QStringLiteral("nota");
    build();
    // The seed has passed through the model into the field, and two of the three clips match it.
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("nota"));
    EXPECT_EQ(visibleNamed(QStringLiteral("hitTitle")).size(), 2);

    // The cursor stands after the seed, so the letters are added to it and leave just "nota
    // verde".
    type(" v");
    EXPECT_EQ(search->query(), QStringLiteral("nota v"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return visibleNamed(QStringLiteral("hitTitle")).size() == 1; }));

    search->setQuery(QStringLiteral("nota"));
    press(Qt::Key_Down);
    EXPECT_EQ(search->current(), 1);
    // Left and Right stay with the field.
    press(Qt::Key_Left);
    // The field took over the query set on the model with its cursor at the end, position 4, so
    // one Left gives 3.
    EXPECT_EQ(input->property("cursorPosition").toInt(), 3);
}

TEST_F(UniversalSearchSectionView, TabKeepsTheFocusAndOneReturnRunsOneActivation)
{
    clipboard.record(QStringLiteral("nota azul"));
    build();
    press(Qt::Key_Tab);
    EXPECT_TRUE(search->actionMode());
    // Tab normally moves the focus to the next item; here the tab's key handling has to use it up
    // first.
    EXPECT_TRUE(input->hasActiveFocus());
    // Leaves action mode again, so Return runs the primary action of the row.
    press(Qt::Key_Tab);

    const int changes = pasteboard.changeCount();
    press(Qt::Key_Return);
    // Exactly one write and one use: the field and the list must not both act on the same Return.
    EXPECT_EQ(pasteboard.changeCount(), changes + 1);
    EXPECT_EQ(uses(model.search().docs().constFirst().id), 1.0);
    EXPECT_FALSE(model.expanded());
}

TEST_F(UniversalSearchSectionView, AHeldCtrlDigitActsOnEveryRepeat)
{
    clipboard.record(QStringLiteral("nota azul"));
    clipboard.record(QStringLiteral("nota verde"));
    build();
    const QString second = search->rows().at(1).doc.id;
    press(Qt::Key_2, Qt::ControlModifier);
    // Sent as an automatic repeat, like the next one. With the first press that makes three uses
    // of the second row, although the island collapses at the first.
    press(Qt::Key_2, Qt::ControlModifier, true);
    press(Qt::Key_2, Qt::ControlModifier, true);
    EXPECT_EQ(search->current(), 1);
    EXPECT_EQ(uses(second), 3.0);
}

TEST_F(UniversalSearchSectionView, ATapOnAnotherRowSelectsItAndRunsItsPrimaryAction)
{
    clipboard.record(QStringLiteral("nota azul"));
    clipboard.record(QStringLiteral("nota verde"));
    build();
    const QList<QQuickItem *> titles = visibleNamed(QStringLiteral("hitTitle"));
    ASSERT_EQ(titles.size(), 2);
    // The newest clip is on top, so the second title is the older "nota azul".
    click(titles.at(1));
    EXPECT_EQ(search->current(), 1);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("nota azul"));
    EXPECT_FALSE(model.expanded());
}

TEST_F(UniversalSearchSectionView, APillClickRunsItsActionAndKeepsSelectionAndMode)
{
    clipboard.record(QStringLiteral("nota azul"));
    clipboard.record(QStringLiteral("nota verde"));
    build();
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    // Wraps to pill 2 on the second row, so that the pill clicked below is not the focused one.
    press(Qt::Key_Left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleNamed(QStringLiteral("actionPill")).size() == 3; }));
    const QList<QQuickItem *> labels = visibleNamed(QStringLiteral("pillLabel"));
    ASSERT_EQ(labels.size(), 3);
    // The focused delete pill keeps its magenta.
    EXPECT_EQ(labels.at(2)->property("color").value<QColor>().rgba(), Theme::magenta().rgba());
    EXPECT_EQ(labels.at(1)->property("text").toString(), QStringLiteral("Fixar"));

    // Clicks pill 1 while pill 2 has the focus. The pin goes to the selected clip, and the focus
    // stays on 2 instead of following the click.
    click(visibleNamed(QStringLiteral("actionPill")).at(1));
    EXPECT_TRUE(clipboard.items().at(1).isPinned());
    EXPECT_EQ(search->current(), 1);
    EXPECT_TRUE(search->actionMode());
    EXPECT_EQ(search->actionIndex(), 2);
    EXPECT_TRUE(model.expanded());
    // The action mode is still on, so the pills stay; their labels are rebuilt a little later,
    // once the pin has reached the view.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QList<QQuickItem *> now = visibleNamed(QStringLiteral("pillLabel"));
        return now.size() == 3 && now.at(1)->property("text").toString() == QStringLiteral("Desafixar");
    }));
}

TEST_F(UniversalSearchSectionView, EscapeLeavesActionModeThenCollapses)
{
    clipboard.record(QStringLiteral("nota azul"));
    build();
    type("nota");
    press(Qt::Key_Tab);
    press(Qt::Key_Escape);
    EXPECT_FALSE(search->actionMode());
    EXPECT_TRUE(model.expanded());
    press(Qt::Key_Escape);
    EXPECT_FALSE(model.expanded());
    // The field itself keeps the typed text through both Escapes, not just the model's query.
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("nota"));
}

} // namespace
