#include "ui/ActivationPolicyCoordinator.h"
#include "clipboard/ClipThumbnail.h"
#include "clipboard/ClipboardWindowController.h"
#include "clipboard/ClipboardWindowModel.h"

#include "ClipboardRig.h"
#include "support/FakeWorkspace.h"

#include <QFile>
#include <QHash>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <sys/inotify.h>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// How many times each file of a folder has been opened and closed again without being written:
// a picture decoded from its file is read once. The system merges an event into the one before
// it when the two are alike, so the opens are watched too: reads one after the other (one worker
// thread) each leave their own close between two opens.
class FileReads
{
public:
    explicit FileReads(const QString &folder)
        : m_queue(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(m_queue, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE_NOWRITE), 0);
    }
    ~FileReads() { close(m_queue); }
    FileReads(const FileReads &) = delete;
    FileReads &operator=(const FileReads &) = delete;

    // The reads of `name` closed so far.
    int of(const QString &name)
    {
        alignas(inotify_event) char events[4096];
        for (ssize_t length; (length = read(m_queue, events, sizeof events)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                if (event->len > 0 && (event->mask & IN_CLOSE_NOWRITE))
                    ++m_reads[QFile::decodeName(event->name)];
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_reads.value(name);
    }

private:
    int m_queue;
    QHash<QString, int> m_reads;
};

// The clipboard window as the program opens it, offscreen, with counted application actions.
class ClipboardWindowView : public ::testing::Test, protected test::ClipboardRig
{
protected:
    ClipboardWindowView() { engine.addImportPath(QStringLiteral("qrc:/")); }

    StandaloneWindowOwner::AppActions actions()
    {
        StandaloneWindowOwner::AppActions counted;
        counted.openSettings = [this] { ++settingsOpened; };
        counted.quit = [this] { ++quitRequests; };
        return counted;
    }

    QQuickWindow *shown()
    {
        controller.show(store);
        QQuickWindow *window = controller.window();
        if (window && QTest::qWaitForWindowExposed(window) && QQuickTest::qWaitForPolish(window))
            return window;
        return nullptr;
    }

    // The window shown and in front, with the keyboard.
    QQuickWindow *shownInFront()
    {
        QQuickWindow *window = shown();
        if (!window)
            return nullptr;
        window->requestActivate();
        return QTest::qWaitForWindowActive(window) ? window : nullptr;
    }

    // The picture a card of clip `id` shows at `size`, asked for as the card asks for it.
    std::unique_ptr<ClipThumbnail> cardPicture(const QString &id, const QSizeF &size)
    {
        auto picture = std::make_unique<ClipThumbnail>();
        picture->setSize(size);
        picture->setStore(&store);
        picture->setClipId(id);
        return picture;
    }

    // Every item shown in the window, those that repeaters made included.
    static QList<QQuickItem *> itemsOf(QQuickWindow &window)
    {
        QList<QQuickItem *> items;
        QList<QQuickItem *> pending{window.contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            items.append(item);
            pending.append(item->childItems());
        }
        return items;
    }

    static QQuickItem *named(QQuickWindow &window, const QString &name)
    {
        for (QQuickItem *item : itemsOf(window)) {
            if (item->objectName() == name)
                return item;
        }
        return nullptr;
    }

    static QQuickItem *namedIn(QQuickItem &parent, const QString &name)
    {
        QList<QQuickItem *> pending = parent.childItems();
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (item->objectName() == name)
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }

    QQuickItem *cardFor(QQuickWindow &window, const ClipItem &clip)
    {
        const QString id = uuidText(clip.id);
        for (QQuickItem *item : itemsOf(window)) {
            const QVariant card = item->property("card");
            if (card.isValid() && card.toMap().value(QStringLiteral("id")) == id)
                return item;
        }
        return nullptr;
    }

    // The cards the window has made, shown or kept ready beside the viewport.
    static QSet<QQuickItem *> madeCards(QQuickWindow &window)
    {
        QSet<QQuickItem *> cards;
        for (QQuickItem *item : itemsOf(window)) {
            if (item->property("card").isValid())
                cards.insert(item);
        }
        return cards;
    }

    static void click(QQuickWindow &window, QQuickItem &item)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {}, item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint());
    }

    int settingsOpened = 0;
    int quitRequests = 0;
    test::FakeWorkspace workspace;
    QQmlEngine engine;
    ClipboardWindowController controller{engine, {scheduler, pasteboard, workspace}, actions(), nullptr};
};

TEST_F(ClipboardWindowView, ShowingTwiceKeepsOneCountedWindowUntilItCloses)
{
    ASSERT_EQ(ActivationPolicyCoordinator::count(), 0);
    QQuickWindow *first = shown();
    ASSERT_TRUE(first);
    controller.show(store);
    EXPECT_EQ(controller.window(), first);
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    EXPECT_EQ(first->size(), ClipboardWindowController::size + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(first->minimumSize(), ClipboardWindowController::minimumSize + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(first->title(), QStringLiteral("Clipboard"));

    first->close();
    EXPECT_FALSE(controller.window());
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 0);
}

TEST_F(ClipboardWindowView, ClosingWhileAnotherWindowIsOpenKeepsThatOneCounted)
{
    ActivationPolicyCoordinator::windowOpened();
    ASSERT_TRUE(shown());
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 2);
    controller.window()->close();
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    ActivationPolicyCoordinator::windowClosed();
}

TEST_F(ClipboardWindowView, FrontingKeepsTheSearchAndChipAndANewWindowStartsAfresh)
{
    const ClipItem clip = recordText(QStringLiteral("kept"));
    ASSERT_TRUE(shown());
    ClipboardWindowModel *model = controller.model();
    ASSERT_TRUE(model);
    model->setQuery(QStringLiteral("ke"));
    model->setFilter(ClipFilter::Text);
    model->copy(uuidText(clip.id));

    controller.show(store);
    EXPECT_EQ(controller.model(), model);
    EXPECT_EQ(model->query(), QStringLiteral("ke"));
    EXPECT_EQ(model->filter(), ClipFilter::Text);

    controller.window()->close();
    QQuickWindow *again = shown();
    ASSERT_TRUE(again);
    ASSERT_TRUE(controller.model());
    EXPECT_TRUE(controller.model()->query().isEmpty());
    EXPECT_EQ(controller.model()->filter(), ClipFilter::All);
    EXPECT_TRUE(controller.model()->copiedId().isEmpty());
    EXPECT_TRUE(named(*again, QStringLiteral("search"))->property("text").toString().isEmpty());
}

TEST_F(ClipboardWindowView, TheApplicationShortcutsQuitOpenSettingsAndMinimise)
{
    QQuickWindow *window = shownInFront();
    ASSERT_TRUE(window);

    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quitRequests, 1);
    QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(quitRequests, 1);

    EXPECT_TRUE(StandaloneWindowOwner::anyShown());
    QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->visibility() == QWindow::Minimized; }));
    EXPECT_FALSE(StandaloneWindowOwner::anyShown());
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
}

TEST_F(ClipboardWindowView, SettingsWithoutAnOpenerDoNothing)
{
    ClipboardWindowController bare{engine, {scheduler, pasteboard, workspace}, {}, nullptr};
    bare.show(store);
    QQuickWindow *window = bare.window();
    ASSERT_TRUE(window);
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(settingsOpened, 0);
    EXPECT_EQ(window->visibility(), QWindow::Windowed);
}

TEST_F(ClipboardWindowView, TheSearchFieldFiltersAsTypedAndKeepsItsEditKeys)
{
    recordText(QStringLiteral("alpha"));
    recordText(QStringLiteral("beta"));
    QQuickWindow *window = shownInFront();
    ASSERT_TRUE(window);
    QQuickItem *search = named(*window, QStringLiteral("search"));
    ASSERT_TRUE(search);
    search->forceActiveFocus();

    for (const char key : {'a', 'l', 'p'})
        QTest::keyClick(window, key);
    EXPECT_EQ(controller.model()->query(), QStringLiteral("alp"));
    EXPECT_EQ(controller.model()->shown().size(), 1);
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(controller.model()->query().isEmpty());
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(controller.model()->query(), QStringLiteral("alp"));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(controller.model()->query().isEmpty());

    // A chip picked with the pointer leaves the typing where it was.
    QTest::keyClick(window, 'b');
    QQuickItem *chip = named(*window, QStringLiteral("chip-text"));
    ASSERT_TRUE(chip);
    click(*window, *chip);
    EXPECT_EQ(controller.model()->filter(), ClipFilter::Text);
    QTest::keyClick(window, 'e');
    EXPECT_EQ(controller.model()->query(), QStringLiteral("be"));
}

enum class WindowMenu { MenuBar, Card };
enum class Dismissal { Escape, PressOutside, AnotherWindowInFront };

struct MenuDismissalCase
{
    const char *name;
    WindowMenu menu;
    Dismissal way;
};

// The window's menus: the menu bar's and a card's.
class WindowMenus : public ClipboardWindowView
{
protected:
    // The window's menu shown now, if any.
    static QObject *openMenu(QQuickWindow &window)
    {
        for (QObject *popup : window.findChildren<QObject *>()) {
            if (popup->inherits("QQuickPopup") && popup->property("opened").toBool())
                return popup;
        }
        return nullptr;
    }

    // The window's menu bar.
    static QQuickItem *menuBar(QQuickWindow &window)
    {
        for (QQuickItem *item : itemsOf(window)) {
            if (QByteArray(item->metaObject()->className()).startsWith("StandaloneMenuBar"))
                return item;
        }
        return nullptr;
    }

    // The titles of the window's menu bar, left to right.
    static QList<QQuickItem *> menuTitles(QQuickWindow &window)
    {
        QList<QQuickItem *> titles;
        for (QQuickItem *item : itemsOf(window)) {
            if (!item->inherits("QQuickAbstractButton"))
                continue;
            for (QQuickItem *holder = item->parentItem(); holder; holder = holder->parentItem()) {
                if (QByteArray(holder->metaObject()->className()).startsWith("StandaloneMenuBar")) {
                    titles.append(item);
                    break;
                }
            }
        }
        return titles;
    }

    static QQuickItem *firstMenuTitle(QQuickWindow &window) { return menuTitles(window).value(0); }

    // Opens the menu under the menu bar's title `index`, or the card menu of `card` (index -1).
    static bool openWindowMenu(QQuickWindow &window, int index, QQuickItem *card)
    {
        if (index >= 0) {
            QQuickItem *title = menuTitles(window).value(index);
            if (!title)
                return false;
            click(window, *title);
        } else {
            QTest::mouseClick(&window, Qt::RightButton, {}, card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint());
        }
        return QTest::qWaitFor([&] { return openMenu(window) != nullptr; }) && QQuickTest::qWaitForPolish(&window);
    }
};

class AWindowMenu : public WindowMenus, public ::testing::WithParamInterface<MenuDismissalCase>
{
};

// A menu closes on Escape, on a press outside it and when its window goes to the back, while the
// keyboard stays with the field that had it; never left open beside something else.
TEST_P(AWindowMenu, ClosesOnEscapeAPressOutsideOrAnotherWindowInFront)
{
    const ClipItem clip = recordText(QStringLiteral("menu me"));
    QQuickWindow *window = shownInFront();
    ASSERT_TRUE(window);
    QQuickItem *search = named(*window, QStringLiteral("search"));
    ASSERT_TRUE(search);
    search->forceActiveFocus();

    if (GetParam().menu == WindowMenu::MenuBar) {
        QQuickItem *title = firstMenuTitle(*window);
        ASSERT_TRUE(title);
        click(*window, *title);
    } else {
        QQuickItem *card = cardFor(*window, clip);
        ASSERT_TRUE(card);
        QTest::mouseClick(window, Qt::RightButton, {}, card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint());
    }
    QObject *menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = openMenu(*window)) != nullptr; }));
    ASSERT_TRUE(search->hasActiveFocus());

    QQuickWindow other;
    switch (GetParam().way) {
    case Dismissal::Escape:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case Dismissal::PressOutside:
        click(*window, *search);
        break;
    case Dismissal::AnotherWindowInFront:
        other.resize(200, 100);
        other.show();
        other.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        break;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->property("visible").toBool(); }));
    // Escape closed the menu alone: the window and its field's keyboard stay.
    if (GetParam().way == Dismissal::Escape) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(search->hasActiveFocus());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menus, AWindowMenu,
    ::testing::Values(MenuDismissalCase{"MenuBarOnEscape", WindowMenu::MenuBar, Dismissal::Escape},
                      MenuDismissalCase{"MenuBarOnAPressOutside", WindowMenu::MenuBar, Dismissal::PressOutside},
                      MenuDismissalCase{"MenuBarWithAnotherWindowInFront", WindowMenu::MenuBar, Dismissal::AnotherWindowInFront},
                      MenuDismissalCase{"CardOnEscape", WindowMenu::Card, Dismissal::Escape},
                      MenuDismissalCase{"CardOnAPressOutside", WindowMenu::Card, Dismissal::PressOutside},
                      MenuDismissalCase{"CardWithAnotherWindowInFront", WindowMenu::Card, Dismissal::AnotherWindowInFront}),
    [](const ::testing::TestParamInfo<MenuDismissalCase> &info) { return std::string(info.param.name); });

// What the keys did, a window menu open over the search field that has the keyboard.
struct MenuKeysCase
{
    std::string name;
    // The menu bar's title whose menu opens; -1: the card's menu.
    int title;
    std::vector<Qt::Key> keys;
    // The menu bar's menu open at the end; -1: none, the card's closed.
    int openAfter;
    int settingsOpened;
    bool searchAllSelected;
    bool pinned;
};

void PrintTo(const MenuKeysCase &c, std::ostream *os)
{
    *os << c.name;
}

class WindowMenuKeys : public WindowMenus, public ::testing::WithParamInterface<MenuKeysCase>
{
};

// Up, Down, Return, Right, Left and Escape drive the window's menus; the search field keeps the
// keyboard and sees none of them, and the edit entries chosen from the keys act on it.
TEST_P(WindowMenuKeys, DriveTheMenuAndLeaveTheSearchField)
{
    const ClipItem clip = recordText(QStringLiteral("menu me"));
    QQuickWindow *window = shownInFront();
    ASSERT_TRUE(window);
    QQuickItem *search = named(*window, QStringLiteral("search"));
    ASSERT_TRUE(search);
    search->forceActiveFocus();
    for (const char key : {'m', 'e', 'n'})
        QTest::keyClick(window, key);
    search->setProperty("cursorPosition", 1);
    ASSERT_TRUE(openWindowMenu(*window, GetParam().title, cardFor(*window, clip)));

    for (Qt::Key key : GetParam().keys)
        QTest::keyClick(window, key);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    QObject *open = openMenu(*window);
    EXPECT_EQ(open ? menuBar(*window)->property("openIndex").toInt() : -1, GetParam().openAfter);
    EXPECT_EQ(settingsOpened, GetParam().settingsOpened);
    EXPECT_EQ(store.items().constLast().isPinned(), GetParam().pinned);
    EXPECT_TRUE(search->hasActiveFocus());
    EXPECT_EQ(controller.model()->query(), QStringLiteral("men"));
    if (GetParam().searchAllSelected) {
        EXPECT_EQ(search->property("selectedText").toString(), QStringLiteral("men"));
    } else {
        EXPECT_EQ(search->property("cursorPosition").toInt(), 1);
        EXPECT_TRUE(search->property("selectedText").toString().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowMenuKeys,
    ::testing::Values(
        MenuKeysCase{"DownAndReturnChooseSettings", 0, {Qt::Key_Down, Qt::Key_Return}, -1, 1, false, false},
        // "Selecionar tudo", the edit menu's last line, acts on the field that kept the keyboard.
        MenuKeysCase{"UpAndReturnSelectTheSearch", 1, {Qt::Key_Up, Qt::Key_Return}, -1, 0, true, false},
        MenuKeysCase{"RightOpensTheEditMenu", 0, {Qt::Key_Right}, 1, 0, false, false},
        MenuKeysCase{"LeftGoesRoundToTheEditMenu", 0, {Qt::Key_Left}, 1, 0, false, false},
        // Reached from the keys, the menu beside has its first line highlighted.
        MenuKeysCase{"RightGoesRoundOnItsFirstLine", 1, {Qt::Key_Right, Qt::Key_Return}, -1, 1, false, false},
        MenuKeysCase{"ReturnWithNothingHighlightedChoosesNothing", 0, {Qt::Key_Return}, 0, 0, false, false},
        MenuKeysCase{"EscapeCloses", 0, {Qt::Key_Left, Qt::Key_Escape}, -1, 0, false, false},
        MenuKeysCase{"DownAndReturnPinTheCard", -1, {Qt::Key_Down, Qt::Key_Return}, -1, 0, false, true},
        MenuKeysCase{"EscapeClosesTheCardMenu", -1, {Qt::Key_Down, Qt::Key_Left, Qt::Key_Escape}, -1, 0, false, false}),
    [](const ::testing::TestParamInfo<MenuKeysCase> &info) { return info.param.name; });

void PrintTo(WindowMenu menu, std::ostream *os)
{
    *os << (menu == WindowMenu::MenuBar ? "MenuBar" : "Card");
}

class WindowMenuPressOutside : public WindowMenus, public ::testing::WithParamInterface<WindowMenu>
{
};

// A press on a card while a menu is open closes the menu and copies nothing; the next press does.
TEST_P(WindowMenuPressOutside, ClosesTheMenuAndDoesNothingElse)
{
    const ClipItem older = recordText(QStringLiteral("older"));
    const ClipItem newer = recordText(QStringLiteral("newer"));
    QQuickWindow *window = shownInFront();
    ASSERT_TRUE(window);
    ASSERT_TRUE(openWindowMenu(*window, GetParam() == WindowMenu::MenuBar ? 0 : -1, cardFor(*window, newer)));
    QObject *menu = openMenu(*window);
    QQuickItem *card = cardFor(*window, older);
    ASSERT_TRUE(card);

    click(*window, *card);
    EXPECT_FALSE(menu->property("visible").toBool());
    EXPECT_EQ(pasteboard.ownWrites, 0);
    EXPECT_TRUE(controller.model()->copiedId().isEmpty());

    click(*window, *card);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("older"));
}

INSTANTIATE_TEST_SUITE_P(Menus, WindowMenuPressOutside, ::testing::Values(WindowMenu::MenuBar, WindowMenu::Card),
                         [](const ::testing::TestParamInfo<WindowMenu> &info) {
                             return std::string(info.param == WindowMenu::MenuBar ? "MenuBar" : "Card");
                         });

TEST_F(ClipboardWindowView, ATwentyLineTextShowsEightLines)
{
    QStringList lines;
    for (int i = 1; i <= 20; ++i)
        lines << QStringLiteral("line %1").arg(i);
    const ClipItem clip = recordText(lines.join(u'\n'));
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    QQuickItem *card = cardFor(*window, clip);
    ASSERT_TRUE(card);
    QQuickItem *body = namedIn(*card, QStringLiteral("body"));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->property("lineCount").toInt(), 8);
    EXPECT_TRUE(body->property("truncated").toBool());
}

// "Limpar" explains itself in the program's dark tooltip, as the other buttons do, not in the
// light one of the controls' style.
TEST_F(ClipboardWindowView, TheClearButtonsTipIsTheProgramsDarkOne)
{
    recordText(QStringLiteral("kept"));
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    QQuickItem *clear = named(*window, QStringLiteral("clear"));
    ASSERT_TRUE(clear);
    QTest::mouseMove(window, clear->mapToScene(QPointF(clear->width() / 2, clear->height() / 2)).toPoint());

    const QString tip = QStringLiteral("Remove tudo, menos os fixados");
    QQuickItem *popup = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QQuickItem *item : itemsOf(*window)) {
            if (item->isVisible() && item->property("text").toString() == tip) {
                for (popup = item; popup && !popup->inherits("QQuickPopupItem");)
                    popup = popup->parentItem();
                return popup != nullptr && popup->isVisible();
            }
        }
        return false;
    }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    const QImage shown = window->grabWindow();
    const QRect area = popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height())).toAlignedRect();
    // The ground inside its edge, left of where its text starts.
    int lightest = 0;
    for (int y = area.top() + 6; y < area.bottom() - 5; ++y) {
        for (int x = area.left() + 2; x < area.left() + 5; ++x)
            lightest = std::max(lightest, qGray(shown.pixel(x, y)));
    }
    EXPECT_LE(lightest, 80);
}

TEST_F(ClipboardWindowView, ThePinButtonMovesTheCardAtOnceWithoutCopying)
{
    const ClipItem older = recordText(QStringLiteral("older"));
    const ClipItem newer = recordText(QStringLiteral("newer"));
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    QQuickItem *card = cardFor(*window, older);
    ASSERT_TRUE(card);
    EXPECT_GT(card->mapToScene({}).x(), cardFor(*window, newer)->mapToScene({}).x());

    QQuickItem *pin = namedIn(*card, QStringLiteral("pin"));
    ASSERT_TRUE(pin);
    click(*window, *pin);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    EXPECT_TRUE(store.items().constLast().isPinned());
    EXPECT_LT(cardFor(*window, older)->mapToScene({}).x(), cardFor(*window, newer)->mapToScene({}).x());
    EXPECT_TRUE(controller.model()->copiedId().isEmpty());
    EXPECT_EQ(pasteboard.ownWrites, 0);
}

TEST_F(ClipboardWindowView, AClickCopiesTheCardAndTurnsItGreen)
{
    const ClipItem clip = recordText(QStringLiteral("copy me"));
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    QQuickItem *card = cardFor(*window, clip);
    ASSERT_TRUE(card);
    click(*window, *card);
    EXPECT_EQ(pasteboard.text(), QStringLiteral("copy me"));
    EXPECT_EQ(card->property("color").value<QColor>(), ClipboardWindowModel::copiedFill());
    scheduler.advance(1.1);
    EXPECT_NE(card->property("color").value<QColor>(), ClipboardWindowModel::copiedFill());
}

// A long history: the window makes only the cards near the viewport, keeps them when a copy
// moves every card one place, and makes the rest as the page scrolls to them.
TEST_F(ClipboardWindowView, OnlyTheCardsInSightAreMadeAndACopyKeepsThem)
{
    const ClipItem oldest = recordText(QStringLiteral("the oldest clip"));
    for (int i = 1; i < 120; ++i)
        recordText(QStringLiteral("clip %1").arg(i));
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    const QSet<QQuickItem *> made = madeCards(*window);
    EXPECT_GE(made.size(), 3);
    EXPECT_LT(made.size(), 60);
    EXPECT_FALSE(cardFor(*window, oldest));

    const ClipItem newest = recordText(QStringLiteral("the newest clip"));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    EXPECT_EQ(madeCards(*window), made);
    QQuickItem *top = cardFor(*window, newest);
    ASSERT_TRUE(top);
    EXPECT_TRUE(made.contains(top));

    QQuickItem *grid = named(*window, QStringLiteral("grid"));
    ASSERT_TRUE(grid);
    // The page's height follows the cards made so far: scrolled to its end until the end stays.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        grid->setProperty("contentY", grid->property("contentHeight").toDouble() - grid->height());
        return QQuickTest::qWaitForPolish(window) && cardFor(*window, oldest);
    }));
    QQuickItem *last = cardFor(*window, oldest);
    ASSERT_TRUE(last);
    const QRectF inView = grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height()));
    EXPECT_TRUE(inView.contains(last->mapRectToScene(last->boundingRect())));
}

// A card kept ready below the window's viewport, out of sight, keeps the age it said until it
// scrolls into sight: a label moving where nobody sees it would cost the window a frame.
TEST_F(ClipboardWindowView, ACardOutOfSightKeepsItsAgeUntilItComesIntoSight)
{
    for (int i = 0; i < 40; ++i)
        recordText(QStringLiteral("clip %1").arg(i));
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    QQuickItem *grid = named(*window, QStringLiteral("grid"));
    ASSERT_TRUE(grid);
    QQuickItem *top = nullptr;
    QQuickItem *below = nullptr;
    for (QQuickItem *card : madeCards(*window)) {
        const double y = card->mapToItem(grid, QPointF()).y();
        if (y < 0.5 * grid->height())
            top = card;
        else if (y >= grid->height() && (!below || y < below->mapToItem(grid, QPointF()).y()))
            below = card;
    }
    ASSERT_TRUE(top);
    ASSERT_TRUE(below) << "no card is kept ready below the window";
    const auto ageOf = [](QQuickItem *card) { return namedIn(*card, QStringLiteral("age"))->property("text").toString(); };
    const QString belowBefore = ageOf(below);
    ASSERT_NE(belowBefore, "1min");

    scheduler.advance(61);
    EXPECT_EQ(ageOf(top), "1min");
    EXPECT_EQ(ageOf(below), belowBefore);

    grid->setProperty("contentY", below->mapToItem(grid, QPointF()).y() - grid->height() / 2);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    ASSERT_LT(below->mapToItem(grid, QPointF()).y(), grid->height());
    EXPECT_EQ(ageOf(below), "1min");
}

// A card draws only the start of a long text, and draws it exactly as the whole text would be
// drawn: the same lines, the same elision.
TEST_F(ClipboardWindowView, ALongTextDrawsAsItsWholeText)
{
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("linha %1 ").arg(i).repeated(i == 3 ? 400 : 12);
    const QString whole = lines.join(u'\n');
    const ClipItem clip = recordText(whole);
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    QQuickItem *card = cardFor(*window, clip);
    ASSERT_TRUE(card);
    QQuickItem *body = namedIn(*card, QStringLiteral("body"));
    ASSERT_TRUE(body);
    ASSERT_LT(body->property("text").toString().size(), whole.size());
    const QImage cut = window->grabWindow();

    body->setProperty("text", whole);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    EXPECT_EQ(body->property("lineCount").toInt(), 8);
    EXPECT_TRUE(body->property("truncated").toBool());
    EXPECT_EQ(window->grabWindow(), cut);
}

// Thumbnails

TEST_F(ClipboardWindowView, AThumbnailArrivesAfterTheInterfaceThreadHasMovedOn)
{
    const ClipItem image = recordImage();
    ClipThumbnail thumbnail;
    thumbnail.setSize({96, 48});
    thumbnail.setStore(&store);
    thumbnail.setClipId(uuidText(image.id));
    EXPECT_FALSE(thumbnail.hasImage());
    EXPECT_FALSE(thumbnail.failed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return thumbnail.hasImage(); }));
    EXPECT_FALSE(thumbnail.failed());
}

TEST_F(ClipboardWindowView, AThumbnailForACardMovedOnOrGoneIsDropped)
{
    const ClipItem image = recordImage();
    const ClipItem text = recordText(QStringLiteral("no picture"));
    ClipThumbnail moved;
    moved.setStore(&store);
    moved.setClipId(uuidText(image.id));
    moved.setClipId(uuidText(text.id));
    EXPECT_TRUE(moved.failed());

    auto *gone = new ClipThumbnail;
    gone->setStore(&store);
    gone->setClipId(uuidText(image.id));
    delete gone;

    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(moved.hasImage());
    EXPECT_TRUE(moved.failed());
}

TEST_F(ClipboardWindowView, AThumbnailWhoseFileIsGoneEndsEmpty)
{
    const ClipItem image = recordImage();
    QFile::remove(store.imagesDir() + u'/' + *image.imageFile);
    ClipThumbnail thumbnail;
    thumbnail.setStore(&store);
    thumbnail.setClipId(uuidText(image.id));
    EXPECT_TRUE(QTest::qWaitFor([&] { return thumbnail.failed(); }));
    EXPECT_FALSE(thumbnail.hasImage());
}

// A picture decoded for one card is shown at once by the next card of the same clip and size,
// while a card still shows it; once no card shows any, it is decoded again.
TEST_F(ClipboardWindowView, AThumbnailSeenBeforeIsShownAtOnceWhileACardShowsIt)
{
    const ClipItem image = recordImage();
    const QString id = uuidText(image.id);
    const auto first = cardPicture(id, {96, 48});
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasImage(); }));

    const auto again = cardPicture(id, {96, 48});
    EXPECT_TRUE(again->hasImage());
    const auto larger = cardPicture(id, {192, 96});
    EXPECT_FALSE(larger->hasImage());
}

TEST_F(ClipboardWindowView, PicturesAreForgottenOnceNoCardShowsOne)
{
    const ClipItem image = recordImage();
    const QString id = uuidText(image.id);
    {
        const auto shown = cardPicture(id, {96, 48});
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown->hasImage(); }));
    }
    const auto later = cardPicture(id, {96, 48});
    EXPECT_FALSE(later->hasImage());
    EXPECT_TRUE(QTest::qWaitFor([&] { return later->hasImage(); }));
}

// A copy moves every card one place, so a card that showed a text can be handed a picture. The
// picture seen at card size shows there as it is, not read and decoded again (here its file is
// gone, so reading it again would leave the card without it).
TEST_F(ClipboardWindowView, APictureMovedIntoATextCardByACopyIsNotDecodedAgain)
{
    recordText(QStringLiteral("older text"));
    const ClipItem image = recordImage();
    recordText(QStringLiteral("one"));
    recordText(QStringLiteral("two"));
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    const auto pictureOf = [&] {
        QQuickItem *card = cardFor(*window, image);
        return card ? card->findChild<ClipThumbnail *>() : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return pictureOf() && pictureOf()->hasImage(); }));
    QQuickItem *before = cardFor(*window, image);
    ASSERT_TRUE(QFile::remove(store.imagesDir() + u'/' + *image.imageFile));

    recordText(QStringLiteral("three"));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    ASSERT_NE(cardFor(*window, image), before);
    ClipThumbnail *moved = pictureOf();
    ASSERT_TRUE(moved);
    EXPECT_TRUE(moved->hasImage());
    EXPECT_FALSE(moved->failed());
}

// A copy moves every card one place: the card that showed the newest text is handed the new
// picture, and its frame grows from nothing to the picture's height as it does. The picture is
// read and decoded once, at the size the frame has grown to, not first whole and then again.
TEST_F(ClipboardWindowView, APictureHandedToATextCardIsDecodedOnceAtTheSizeItsFrameGrowsTo)
{
    recordText(QStringLiteral("one"));
    const ClipItem newest = recordText(QStringLiteral("two"));
    QQuickWindow *window = shown();
    ASSERT_TRUE(window);
    QQuickItem *textCard = cardFor(*window, newest);
    ASSERT_TRUE(textCard);
    FileReads reads(store.imagesDir());
    QThreadPool &workers = *QThreadPool::globalInstance();
    const int threads = workers.maxThreadCount();
    workers.setMaxThreadCount(1);
    const auto restoreThreads = qScopeGuard([&] { workers.setMaxThreadCount(threads); });

    const ClipItem image = recordImage();
    ASSERT_EQ(cardFor(*window, image), textCard);
    const auto pictureOf = [&]() -> ClipThumbnail * {
        QQuickItem *card = cardFor(*window, image);
        return card ? card->findChild<ClipThumbnail *>() : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return pictureOf() && pictureOf()->hasImage(); }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(window));
    workers.waitForDone();
    QCoreApplication::processEvents();

    EXPECT_EQ(reads.of(*image.imageFile), 1);
    const ClipThumbnail *picture = pictureOf();
    ASSERT_TRUE(picture && picture->hasImage());
    EXPECT_EQ(picture->height(), 96);
    // Decoded for the grown frame: another card of that size shows it at once.
    EXPECT_TRUE(cardPicture(uuidText(image.id), picture->size())->hasImage());
}

} // namespace
