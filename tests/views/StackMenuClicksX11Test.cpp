// A double, triple or quadruple click on a stack's "…" as a user makes it, through the X server.
// Low in the tab the stack's menu opens upward over its button, with "Apagar pilha" under the
// pointer: no later click of the run must choose it, and a click after the run still does.
#include "views/PeldaTabRig.h"

#include <QFile>
#include <QGuiApplication>
#include <QInputEvent>
#include <QStyleHints>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

// Xlib's macros last: they clash with names in Qt's headers.
#include "support/XTestUser.h"

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;
using namespace rv::test;

namespace {

// Counts the clicks the window gets from the X server as they come, and the double clicks Qt
// makes of them; notes the server's time of each press and of the latest move.
class ClickCounter : public QObject
{
public:
    int releases = 0;
    int doubleClicks = 0;
    QList<quint64> pressTimes;
    int moves = 0;
    quint64 lastMoveTime = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        releases += event->type() == QEvent::MouseButtonRelease ? 1 : 0;
        doubleClicks += event->type() == QEvent::MouseButtonDblClick ? 1 : 0;
        if (event->type() == QEvent::MouseButtonPress)
            pressTimes.append(static_cast<QInputEvent *>(event)->timestamp());
        if (event->type() == QEvent::MouseMove) {
            ++moves;
            lastMoveTime = static_cast<QInputEvent *>(event)->timestamp();
        }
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
        clicksAfter(item, {pause});
    }

    // Clicks at the centre of `item`, each held back by the server its pause after the one before;
    // sent at once, so that the pauses are the server's alone.
    void clicksAfter(QQuickItem &item, const QList<unsigned long> &pauses)
    {
        const QPoint at = item.mapToGlobal(QPointF(item.width() / 2, item.height() / 2)).toPoint();
        XTestFakeMotionEvent(m_other, -1, at.x(), at.y(), 0);
        for (unsigned long pause : pauses) {
            XTestFakeButtonEvent(m_other, 1, True, pause);
            XTestFakeButtonEvent(m_other, 1, False, 0);
        }
        XFlush(m_other);
    }

    // The X server's time now, in its own clock that stamps the clicks: the pointer moves a
    // pixel within `item` and the window is told when.
    quint64 serverTimeNow(QQuickItem &item)
    {
        const int movesBefore = clicks.moves;
        const QPoint at = item.mapToGlobal(QPointF(item.width() / 2 + 1, item.height() / 2)).toPoint();
        XTestFakeMotionEvent(m_other, -1, at.x(), at.y(), 0);
        XFlush(m_other);
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicks.moves > movesBefore; }));
        return clicks.lastMoveTime;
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

// A run of `clicks` clicks on the "…", the first of which opens the menu: the clicks after the
// second come past the double-click interval of the first, each within it of the one before.
class StackMenuRunOfClicks : public StackMenuDoubleClick, public ::testing::WithParamInterface<int>
{
};

TEST_P(StackMenuRunOfClicks, LeavesTheStackAndItsFilesAndAClickAfterTheRunDeletesThem)
{
    QQuickItem *button = menuButtonOf(QStringLiteral("Rebrand"));
    ASSERT_TRUE(button);
    click(button);
    const QList<QQuickItem *> lines = linesShown(section()->stackMenu().size());
    QQuickItem *deleteLine = lineLabelled(lines, QStringLiteral("Apagar pilha"));
    ASSERT_TRUE(deleteLine);
    ASSERT_TRUE(deleteLine->contains(button->mapToItem(deleteLine, QPointF(button->width() / 2, button->height() / 2))))
        << "the menu does not put its last entry under the pointer";
    ASSERT_EQ(clicks.pressTimes.size(), 1);

    // The second click half an interval after the first, or at once when the menu took longer
    // than that to open; each later one a little over half an interval after the one before.
    const quint64 opened = serverTimeNow(*deleteLine) - clicks.pressTimes.constFirst();
    ASSERT_LT(opened, quint64(doubleClickInterval * 3 / 4)) << "the menu took too long to open for a run of clicks";
    QList<unsigned long> pauses{doubleClickInterval / 2 - std::min<unsigned long>(opened, doubleClickInterval / 2)};
    while (pauses.size() < GetParam() - 1)
        pauses.append(doubleClickInterval * 55 / 100);
    clicksAfter(*deleteLine, pauses);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicks.releases == GetParam(); }, 10'000));
    for (qsizetype press = 1; press < clicks.pressTimes.size(); ++press)
        ASSERT_LT(clicks.pressTimes[press] - clicks.pressTimes[press - 1], quint64(doubleClickInterval)) << press;
    ASSERT_GE(clicks.pressTimes.constLast() - clicks.pressTimes.constFirst(), quint64(doubleClickInterval));
    EXPECT_TRUE(stackKept());
    EXPECT_TRUE(deleteLine->isVisible());

    // A click past the double-click interval of the run's last click chooses the entry.
    clickAfter(*deleteLine, doubleClickInterval);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicks.releases == GetParam() + 1; }, 10'000));
    EXPECT_FALSE(rig.pelda.stackNames().contains(QStringLiteral("Rebrand")));
    EXPECT_TRUE(std::none_of(rebrandFiles.cbegin(), rebrandFiles.cend(), [](const QString &path) { return QFile::exists(path); }));
    EXPECT_TRUE(rig.pelda.stackNames().contains(QStringLiteral("Fotos")));
}

INSTANTIATE_TEST_SUITE_P(Clicks, StackMenuRunOfClicks, ::testing::Values(3, 4),
                         [](const ::testing::TestParamInfo<int> &info) { return std::to_string(info.param) + "Clicks"; });

} // namespace
