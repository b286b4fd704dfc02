/*
 * Opens the menus of the notes window with simulated mouse clicks and checks their entries, their
 * keys and the copying of a note's body, once per language. Each parameter gives both the language
 * to pin and the labels to expect. Items are found by walking the visible item tree for a
 * property, so the tests depend on QML property names such as entry, text and menuBar. A click on
 * a title opens or closes its menu, and the tests look the lines up afresh after each opening.
 */
#include "notch/InLanguage.h"
#include "notes/NotesWindowController.h"
#include "notes/NotesWindowModel.h"

#include "NotesRig.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// The shown items under `root` (the popups' overlay included) whose `property` holds `value`.
QList<QQuickItem *> shownWith(QQuickItem &root, const char *property, const QVariant &value)
{
    QList<QQuickItem *> found;
    // The walk is breadth first: items leave at the front and their children join at the back, so
    // siblings come out in child order. The menu tests rely on this when they compare the lines
    // with an ordered list.
    QList<QQuickItem *> pending{&root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        // An item under a hidden parent also counts as not visible, so dropping the whole subtree
        // loses nothing.
        if (!item->isVisible())
            continue;
        // An invalid value stands for any value: with QVariant() and "entry", each visible item
        // that has a valid entry property matches, whatever it holds.
        if (value.isValid() ? item->property(property) == value : item->property(property).isValid())
            found.append(item);
        pending.append(item->childItems());
    }
    return found;
}

// One menu entry as text; two are equal when both label and key match.
struct Line
{
    QString label;
    QString shortcut;
    bool operator==(const Line &) const = default;
};

// GoogleTest finds this through Line's own namespace and uses it to print mismatches, for example
// as Undo (Ctrl+Z).
void PrintTo(const Line &line, std::ostream *out)
{
    *out << line.label.toStdString() << " (" << line.shortcut.toStdString() << ")";
}

// One test parameter: the language code, the title of the edit menu and the entries of both menus
// in the order shown, separators left out.
struct MenusInLanguage
{
    const char *language;
    const char *editTitle;
    std::vector<Line> application;
    std::vector<Line> edit;
};

// The notes window as the program opens it, with its menu bar used through the mouse.
class NotesWindowMenus : public ::testing::TestWithParam<MenusInLanguage>, protected test::NotesRig
{
protected:
    NotesWindowMenus() { engine.addImportPath(QStringLiteral("qrc:/")); }

    QQuickWindow *shown()
    {
        controller.show(store, std::nullopt);
        QQuickWindow *window = controller.window();
        if (window && QTest::qWaitForWindowExposed(window) && QQuickTest::qWaitForPolish(window))
            return window;
        return nullptr;
    }

    void click(QQuickWindow &window, QQuickItem &item)
    {
        // The click needs window coordinates, so the centre of the item is mapped to the scene
        // first: an item of 80 by 20 at scene position (10, 0) is clicked at (50, 10).
        QTest::mouseClick(&window, Qt::LeftButton, {}, item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint());
        QCoreApplication::processEvents();
    }

    // The title `title` in the window's menu bar.
    static QQuickItem *menuTitle(QQuickWindow &window, const QString &title)
    {
        auto *bar = window.property("menuBar").value<QQuickItem *>();
        const QList<QQuickItem *> titles = bar ? shownWith(*bar, "text", title) : QList<QQuickItem *>();
        // No match and several matches both give null, so an ambiguous title is never clicked.
        return titles.size() == 1 ? titles.first() : nullptr;
    }

    static QList<QQuickItem *> shownLines(QQuickWindow &window)
    {
        return shownWith(*window.contentItem(), "entry", QVariant());
    }

    // Opens the menu titled `title` with a click on its title; its lines once it is open.
    QList<QQuickItem *> open(QQuickWindow &window, const QString &title)
    {
        QQuickItem *titleItem = menuTitle(window, title);
        if (!titleItem)
            return {};
        click(window, *titleItem);
        QList<QQuickItem *> lines;
        // The lines may appear some time after the click, so each poll reads them anew; the list
        // stays empty if none shows up before the wait times out.
        QTest::qWaitFor([&] {
            lines = shownLines(window);
            return !lines.isEmpty() && QQuickTest::qWaitForPolish(&window);
        });
        return lines;
    }

    // Closes the open menu titled `title` with a second click on its title.
    bool close(QQuickWindow &window, const QString &title)
    {
        QQuickItem *titleItem = menuTitle(window, title);
        if (!titleItem)
            return false;
        click(window, *titleItem);
        return QTest::qWaitFor([&] { return shownLines(window).isEmpty(); });
    }

    static std::vector<Line> entriesOf(const QList<QQuickItem *> &lines)
    {
        std::vector<Line> shown;
        for (const QQuickItem *line : lines) {
            const QVariantMap entry = line->property("entry").toMap();
            // Separators are dropped here, which is why the expected lists don't mention them.
            if (entry.value(QStringLiteral("action")) != QLatin1String("separator"))
                shown.push_back({entry.value(QStringLiteral("label")).toString(), entry.value(QStringLiteral("shortcut")).toString()});
        }
        return shown;
    }

    // The line of `lines` labelled `label`.
    static QQuickItem *line(const QList<QQuickItem *> &lines, const QString &label)
    {
        for (QQuickItem *line : lines) {
            if (line->property("entry").toMap().value(QStringLiteral("label")) == label)
                return line;
        }
        return nullptr;
    }

    // The language is pinned before the window is made: the menus are made with the first one.
    test::InLanguage language{GetParam().language};
    QQmlEngine engine;
    NotesWindowController controller{engine, {}, nullptr};
};

// Each menu shows its entries with their key equivalents, in the language of the program, and
// opens whole inside the window, under the menu bar.
TEST_P(NotesWindowMenus, ShowEveryEntryWithItsKeys)
{
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->size(), NotesWindowController::size + QSize(0, StandaloneWindowOwner::menuBarHeight()));

    const QRectF inside(QPointF(0, StandaloneWindowOwner::menuBarHeight()), QSizeF(window->size()));
    for (const auto &[title, expected] : {std::pair{QStringLiteral("Tesmar Pelda"), GetParam().application},
                                         std::pair{QString::fromUtf8(GetParam().editTitle), GetParam().edit}}) {
        SCOPED_TRACE(title.toStdString());
        const QList<QQuickItem *> lines = open(*window, title);
        EXPECT_EQ(entriesOf(lines), expected);
        for (const QQuickItem *line : lines) {
            const QRectF shown = line->mapRectToScene(QRectF(0, 0, line->width(), line->height()));
            EXPECT_TRUE(inside.contains(shown)) << line->property("entry").toMap().value(QStringLiteral("label")).toString().toStdString();
        }
        // shownLines searches the whole window, so a menu left open would mix its lines into those
        // of the next one.
        EXPECT_TRUE(close(*window, title));
    }
}

// Both suites run over this list, so a language added here gets the menu test and the copy test
// alike.
std::vector<MenusInLanguage> languages()
{
    return {
        MenusInLanguage{"pt",
                        "Editar",
                        {{QStringLiteral("Configurações…"), QStringLiteral("Ctrl+,")},
                         {QStringLiteral("Ocultar Pelda"), QStringLiteral("Ctrl+H")},
                         {QStringLiteral("Sair"), QStringLiteral("Ctrl+Q")}},
                        {{QStringLiteral("Desfazer"), QStringLiteral("Ctrl+Z")},
                         {QStringLiteral("Refazer"), QStringLiteral("Ctrl+Shift+Z")},
                         {QStringLiteral("Recortar"), QStringLiteral("Ctrl+X")},
                         {QStringLiteral("Copiar"), QStringLiteral("Ctrl+C")},
                         {QStringLiteral("Colar"), QStringLiteral("Ctrl+V")},
                         {QStringLiteral("Selecionar tudo"), QStringLiteral("Ctrl+A")}}},
        MenusInLanguage{"en",
                        "Edit",
                        {{QStringLiteral("Settings…"), QStringLiteral("Ctrl+,")},
                         {QStringLiteral("Hide Pelda"), QStringLiteral("Ctrl+H")},
                         {QStringLiteral("Sair"), QStringLiteral("Ctrl+Q")}},
                        {{QStringLiteral("Undo"), QStringLiteral("Ctrl+Z")},
                         {QStringLiteral("Redo"), QStringLiteral("Ctrl+Shift+Z")},
                         {QStringLiteral("Cut"), QStringLiteral("Ctrl+X")},
                         {QStringLiteral("Copy"), QStringLiteral("Ctrl+C")},
                         {QStringLiteral("Colar"), QStringLiteral("Ctrl+V")},
                         {QStringLiteral("Select All"), QStringLiteral("Ctrl+A")}}}};
}

// Becomes the last part of the test name, as in
// Languages/NotesWindowMenus.ShowEveryEntryWithItsKeys/pt, so each language code must be unique
// and consist of letters, digits or underscores.
std::string languageName(const ::testing::TestParamInfo<MenusInLanguage> &info)
{
    return info.param.language;
}

INSTANTIATE_TEST_SUITE_P(Languages, NotesWindowMenus, ::testing::ValuesIn(languages()), languageName);

// Reuses the fixture unchanged under a second name; GoogleTest instantiates parameters per
// fixture, so this suite needs its own instantiation below.
class NotesWindowEditMenu : public NotesWindowMenus
{
};

// "Selecionar tudo" and then "Copiar" from the edit menu copy the whole body of the note being
// written, which keeps the focus all along; "Copiar" can act only once there is a selection.
TEST_P(NotesWindowEditMenu, SelectAllThenCopyCopiesTheBody)
{
    const NoteItem written = note(QStringLiteral("Compras\nleite, pão e café"));
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    NotesWindowModel *model = controller.model();
    model->openNote(written.id);
    model->setPreviewMode(false);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    const QList<QQuickItem *> bodies = shownWith(*window->contentItem(), "objectName", QStringLiteral("body"));
    ASSERT_EQ(bodies.size(), 1);
    QQuickItem *body = bodies.first();
    const QString text = body->property("text").toString();
    ASSERT_FALSE(text.isEmpty());
    click(*window, *body);
    ASSERT_EQ(window->activeFocusItem(), body);
    // Emptied so that text copied earlier can't satisfy the comparison at the end.
    QGuiApplication::clipboard()->clear();

    const QString edit = QString::fromUtf8(GetParam().editTitle);
    // Labels are taken by position, counted from 0 without separators: undo, redo, cut, copy at 3,
    // paste, select all at 5. A new entry placed before them shifts these indexes.
    const QString copy = GetParam().edit.at(3).label;
    const QString selectAll = GetParam().edit.at(5).label;
    QQuickItem *copyLine = line(open(*window, edit), copy);
    ASSERT_TRUE(copyLine);
    // The click put the focus in the body without selecting text, so there is nothing to copy yet.
    EXPECT_FALSE(copyLine->isEnabled());
    ASSERT_TRUE(close(*window, edit));
    QQuickItem *selectAllLine = line(open(*window, edit), selectAll);
    ASSERT_TRUE(selectAllLine);
    click(*window, *selectAllLine);
    EXPECT_EQ(body->property("selectedText").toString(), text);

    // Looked up again because the menu was closed in between, and the enabled state has to be read
    // after the selection was made.
    copyLine = line(open(*window, edit), copy);
    ASSERT_TRUE(copyLine);
    ASSERT_TRUE(copyLine->isEnabled());
    click(*window, *copyLine);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_EQ(window->activeFocusItem(), body);
}

INSTANTIATE_TEST_SUITE_P(Languages, NotesWindowEditMenu, ::testing::ValuesIn(languages()), languageName);

} // namespace
