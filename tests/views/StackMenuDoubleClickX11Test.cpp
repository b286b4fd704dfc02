// A double click on a stack's "…" as a user makes it, through the X server. Low in the tab the
// stack's menu opens upward over its button, with "Apagar pilha" under the pointer: the second
// click of the double click must not choose it, and a later click still does.
#include "views/PeldaTabRig.h"

#include <QFile>
#include <QGuiApplication>
#include <QStyleHints>
#include <QtQml/qqmlextensionplugin.h>

// Xlib's macros last: they clash with names in Qt's headers.
#include "support/XTestUser.h"

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;
using namespace rv::test;

namespace {

// Counts the clicks the window gets from the X server as they come, and the double clicks Qt
// makes of them.
class ClickCounter : public QObject
{
public:
    int releases = 0;
    int doubleClicks = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        releases += event->type() == QEvent::MouseButtonRelease ? 1 : 0;
        doubleClicks += event->type() == QEvent::MouseButtonDblClick ? 1 : 0;
        return false;
    }
};

class StackMenuDoubleClick : public XTestUser, protected PeldaTabRig
{
protected:
    // The second click is sent once the menu is seen open over the button: sent at once with the
    // first, it would reach the program before the menu is laid out, and land on the button. The
    // interval is long enough for it to make a double click all the same on a loaded machine.
    static constexpr int doubleClickInterval = 3000;

    void SetUp() override
    {
        XTestUser::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickInterval);
        // "Rebrand" is filled first, so it is listed after "Fotos": low in the tab.
        for (const auto &[name, stack] : {std::pair{"design-v3.fig", "Rebrand"}, std::pair{"palette.png", "Rebrand"},
                                          std::pair{"praia.png", "Fotos"}, std::pair{"serra.png", "Fotos"}})
            ASSERT_NO_FATAL_FAILURE(keepInStack(QString::fromLatin1(name), QString::fromLatin1(stack)));
        for (const PeldaItem &item : rig.pelda.stacked(QStringLiteral("Rebrand")))
            rebrandFiles.append(rig.pelda.filePath(item));
        ASSERT_EQ(rebrandFiles.size(), 2);
        show(400);
        window.installEventFilter(&clicks);
        window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void TearDown() override
    {
        XTestUser::TearDown();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(-1);
    }

    // The "…" of the stack named `name`.
    QQuickItem *menuButtonOf(const QString &name) const
    {
        for (QQuickItem *group : shown(view.get(), "PeldaStackGroup")) {
            if (group->property("group").toMap().value(QStringLiteral("name")) == name)
                return visibleItem(*group, named(QStringLiteral("stackMenuButton")));
        }
        return nullptr;
    }

    // A click through the X server at the centre of `item`, the server holding it back `pause`
    // milliseconds first: the user's pause before it, in the server's time that stamps it.
    void clickAfter(QQuickItem &item, unsigned long pause)
    {
        const QPoint at = item.mapToGlobal(QPointF(item.width() / 2, item.height() / 2)).toPoint();
        XTestFakeMotionEvent(m_other, -1, at.x(), at.y(), 0);
        XTestFakeButtonEvent(m_other, 1, True, pause);
        XTestFakeButtonEvent(m_other, 1, False, 0);
        XFlush(m_other);
    }

    bool stackKept() const
    {
        return rig.pelda.stackNames().contains(QStringLiteral("Rebrand"))
            && std::all_of(rebrandFiles.cbegin(), rebrandFiles.cend(), [](const QString &path) { return QFile::exists(path); });
    }

    QStringList rebrandFiles;
    ClickCounter clicks;
};

TEST_F(StackMenuDoubleClick, LeavesTheStackAndItsFilesAndALaterClickDeletesThem)
{
    QQuickItem *button = menuButtonOf(QStringLiteral("Rebrand"));
    ASSERT_TRUE(button);

    // The first click of the double click opens the menu over the button.
    click(button);
    const QList<QQuickItem *> lines = linesShown(section()->stackMenu().size());
    QQuickItem *deleteLine = lineLabelled(lines, QStringLiteral("Apagar pilha"));
    ASSERT_TRUE(deleteLine);
    const QPointF pointer = button->mapToItem(deleteLine, QPointF(button->width() / 2, button->height() / 2));
    ASSERT_TRUE(deleteLine->contains(pointer)) << "the menu does not put its last entry under the pointer";
    ASSERT_EQ(clicks.releases, 1);

    // Its second click, on "Apagar pilha".
    click(button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicks.releases == 2; }));
    ASSERT_EQ(clicks.doubleClicks, 1) << "the second click came too late to make a double click";
    EXPECT_TRUE(stackKept());
    EXPECT_TRUE(deleteLine->isVisible());

    // A click past the double-click interval chooses the entry.
    clickAfter(*deleteLine, doubleClickInterval);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicks.releases == 3; }, 10'000));
    EXPECT_FALSE(rig.pelda.stackNames().contains(QStringLiteral("Rebrand")));
    EXPECT_TRUE(std::none_of(rebrandFiles.cbegin(), rebrandFiles.cend(), [](const QString &path) { return QFile::exists(path); }));
    EXPECT_TRUE(rig.pelda.stackNames().contains(QStringLiteral("Fotos")));
}

} // namespace
