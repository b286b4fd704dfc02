#include "ui/ActivationPolicyCoordinator.h"
#include "notch/InLanguage.h"
#include "l10n/L10n.h"
#include "screenshots/ScreenshotDetailModel.h"
#include "screenshots/ScreenshotsHubModel.h"
#include "screenshots/ScreenshotsWindowController.h"
#include "ScreenshotsRig.h"

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// The item named `name` in the item tree under `item`, delegates included.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    for (QQuickItem *child : item ? item->childItems() : QList<QQuickItem *>()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// The hub as the program opens it, offscreen, over a store of a fake query that starts closed.
class ScreenshotsWindowTest : public ::testing::Test
{
protected:
    ScreenshotsWindowTest()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        rig.store->close();
        for (int i = 0; i < 5; ++i) {
            QImage picture(320, 200, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 60, 160, 200));
            const QString name = QStringLiteral("Captura %1.png").arg(i);
            picture.save(rig.folder.file(name));
            shots << rig.folder.file(name);
        }
        rig.query->list = shots;
    }

    ~ScreenshotsWindowTest() override { qunsetenv("SNAP_ANNOTATE"); }

    QQuickWindow *shown()
    {
        controller.show(*rig.store);
        rig.query->gather(shots);
        QQuickWindow *window = controller.window();
        if (window && QTest::qWaitForWindowExposed(window) && QQuickTest::qWaitForPolish(window))
            return window;
        return nullptr;
    }

    QQuickItem *named(const QString &name) const
    {
        return controller.window() ? controller.window()->findChild<QQuickItem *>(name) : nullptr;
    }

    void click(QQuickItem *item, QPointF at = {-1, -1})
    {
        if (at.x() < 0)
            at = QPointF(item->width() / 2, item->height() / 2);
        QTest::mouseClick(controller.window(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    }

    ScreenshotDetailModel *detail() const
    {
        QQuickItem *view = named(QStringLiteral("hubView"));
        for (QQuickItem *child : view ? view->childItems() : QList<QQuickItem *>()) {
            if (child->objectName() == QLatin1String("hubDetail"))
                return child->property("detail").value<ScreenshotDetailModel *>();
        }
        return nullptr;
    }

    // An item of the open detail pane.
    QQuickItem *inDetail(const QString &name) const
    {
        QQuickItem *view = named(QStringLiteral("hubView"));
        for (QQuickItem *child : view ? view->childItems() : QList<QQuickItem *>()) {
            if (child->objectName() == QLatin1String("hubDetail"))
                return findItem(child, name);
        }
        return nullptr;
    }

    // With RV_VIEW_SHOTS set to a folder, keeps the window as it is now, to be looked at.
    void keepShot(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("RV_VIEW_SHOTS");
        if (!folder.isEmpty())
            controller.window()->grabWindow().save(folder + QLatin1Char('/') + name + QLatin1Char('-') + L10n::language()
                                                   + QStringLiteral(".png"));
    }

    test::ScreenshotsRig rig;
    QStringList shots;
    QQmlEngine engine;
    ScreenshotsWindowController controller{engine, {}, nullptr};
};

TEST_F(ScreenshotsWindowTest, ShowingTwiceFrontsTheOneWindowAndOpensTheStoreOnce)
{
    ASSERT_EQ(ActivationPolicyCoordinator::count(), 0);
    QQuickWindow *first = shown();
    ASSERT_TRUE(first);
    EXPECT_EQ(rig.query->starts, 2);
    EXPECT_TRUE(rig.query->running);
    controller.show(*rig.store);
    EXPECT_EQ(controller.window(), first);
    EXPECT_EQ(rig.query->starts, 2);
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    EXPECT_EQ(first->size(), ScreenshotsWindowController::size + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(first->minimumSize(), ScreenshotsWindowController::minimumSize + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    EXPECT_EQ(first->title(), QStringLiteral("Capturas"));

    // Closed from the window manager: the store is let go once, and the window counted out once.
    first->close();
    EXPECT_FALSE(controller.window());
    EXPECT_EQ(rig.query->stops, 2);
    EXPECT_FALSE(rig.query->running);
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 0);
}

TEST_F(ScreenshotsWindowTest, ClosingTheHubLeavesAnotherCountedWindowCounted)
{
    ActivationPolicyCoordinator::windowOpened();
    ASSERT_TRUE(shown());
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 2);
    controller.window()->close();
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 1);
    ActivationPolicyCoordinator::windowClosed();
}

TEST_F(ScreenshotsWindowTest, AStoreGoneBeforeTheCloseIsSkippedAndTheWindowStillCountedOut)
{
    ASSERT_TRUE(shown());
    rig.store.reset();
    controller.window()->close();
    EXPECT_FALSE(controller.window());
    EXPECT_EQ(ActivationPolicyCoordinator::count(), 0);
}

TEST_F(ScreenshotsWindowTest, AWindowOpenedAfterACloseStartsAfresh)
{
    ASSERT_TRUE(shown());
    controller.model()->setQuery(QStringLiteral("Captura 1"));
    controller.model()->select(shots[1]);
    controller.window()->close();

    ASSERT_TRUE(shown());
    EXPECT_EQ(controller.model()->query(), QString());
    EXPECT_EQ(controller.model()->selected(), QString());
    EXPECT_EQ(controller.model()->count(), 5);
}

TEST_F(ScreenshotsWindowTest, ACardClickOpensItsDetailAndTheBackdropClosesIt)
{
    ASSERT_TRUE(shown());
    QQuickItem *grid = named(QStringLiteral("hubGrid"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->property("columns").toInt(), 4);
    EXPECT_EQ(named(QStringLiteral("hubCount"))->property("text").toString(), QStringLiteral("5"));
    QQuickItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QList<QQuickItem *> cells = grid->property("contentItem").value<QQuickItem *>()->childItems();
        for (QQuickItem *cell : cells) {
            if (cell->property("path").toString() == shots[2])
                card = cell->childItems().value(0);
        }
        return card != nullptr;
    }));
    click(card);
    EXPECT_EQ(controller.model()->selected(), shots[2]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail() && detail()->imageLoaded(); }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(controller.window()));
    EXPECT_FALSE(inDetail(QStringLiteral("detailPictureSpinner"))->isVisible());
    EXPECT_TRUE(inDetail(QStringLiteral("detailReading"))->isVisible());
    rig.recognizer.complete(shots[2], QStringLiteral("Reunião às 15h\nsala 2"));
    EXPECT_TRUE(inDetail(QStringLiteral("detailText"))->isVisible());
    keepShot(QStringLiteral("ScreenshotsHubDetail"));

    click(inDetail(QStringLiteral("detailBackdrop")), QPointF(10, 10));
    EXPECT_EQ(controller.model()->selected(), QString());
    EXPECT_FALSE(detail());
}

TEST_F(ScreenshotsWindowTest, TheProgressLineShowsWhileEveryShotIsRead)
{
    ASSERT_TRUE(shown());
    QQuickItem *progress = named(QStringLiteral("hubProgress"));
    QQuickItem *button = named(QStringLiteral("hubIndexAll"));
    ASSERT_TRUE(progress && button);
    EXPECT_FALSE(progress->isVisible());
    click(button);
    rig.recognizer.complete(shots[0], QStringLiteral("a"));
    rig.recognizer.complete(shots[1], QString());
    EXPECT_TRUE(progress->isVisible());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(progress->childItems().at(1)->property("text").toString(),
              L10n::t(QStringLiteral("Lendo texto das imagens… %d/%d"), 2, 5));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(controller.window()));
    keepShot(QStringLiteral("ScreenshotsHubIndexing"));

    for (int i = 2; i < 5; ++i)
        rig.recognizer.complete(shots[i], QString());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(button->isEnabled());
}

class ScreenshotsWindowLanguageTest : public ScreenshotsWindowTest, public ::testing::WithParamInterface<const char *>
{
};

// In the smallest window, the editor's whole toolbar stays inside the panel and the panel inside
// the window, in either language.
TEST_P(ScreenshotsWindowLanguageTest, TheEditorFitsTheSmallestWindow)
{
    const test::InLanguage language(GetParam());
    qputenv("SNAP_ANNOTATE", "1");
    ASSERT_TRUE(shown());
    controller.model()->select(shots[0]);
    controller.window()->resize(ScreenshotsWindowController::minimumSize + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail() && detail()->annotating(); }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(controller.window()));
    QQuickItem *panel = inDetail(QStringLiteral("detailPanel"));
    ASSERT_TRUE(panel);
    const QRectF window(QPointF(), QSizeF(controller.window()->size()));
    const QRectF panelRect = panel->mapRectToScene(QRectF(QPointF(), panel->size()));
    EXPECT_TRUE(window.contains(panelRect)) << panelRect.width() << "x" << panelRect.height();
    for (const char *button : {"undo", "clear", "copy", "save", "close"}) {
        QQuickItem *item = findItem(panel, QString::fromLatin1(button));
        ASSERT_TRUE(item) << button;
        const QRectF rect = item->mapRectToScene(QRectF(QPointF(), item->size()));
        EXPECT_TRUE(panelRect.contains(rect)) << button;
        EXPECT_GT(rect.width(), 17) << button;
    }
    keepShot(QStringLiteral("ScreenshotsHubEditorSmallest"));

    // The editor's Close brings the preview back at the smaller size; the back button closes all.
    click(findItem(panel, QStringLiteral("close")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail()->annotating(); }));
    EXPECT_EQ(detail()->panelSize(), QSizeF(800, 500));
    controller.window()->resize(ScreenshotsWindowController::size + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    detail()->annotate();
    // The window at its default size keeps the full editor panel.
    EXPECT_TRUE(QTest::qWaitFor([&] { return detail()->panelSize() == QSizeF(960, 600); }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(controller.window()));
    click(inDetail(QStringLiteral("detailBack")));
    EXPECT_EQ(controller.model()->selected(), QString());
}

// With room to spare beside the actions, every action shows its whole title.
TEST_P(ScreenshotsWindowLanguageTest, TheEditorsTitlesAreWholeWhenThereIsRoom)
{
    const test::InLanguage language(GetParam());
    qputenv("SNAP_ANNOTATE", "1");
    ASSERT_TRUE(shown());
    controller.model()->select(shots[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail() && detail()->annotating(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->panelSize() == QSizeF(960, 600); }));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(controller.window()));
    QQuickItem *panel = inDetail(QStringLiteral("detailPanel"));
    ASSERT_TRUE(panel);
    QQuickItem *swatch = findItem(panel, QStringLiteral("swatch-4"));
    QQuickItem *undo = findItem(panel, QStringLiteral("undo"));
    ASSERT_TRUE(swatch && undo);
    // The flexible space between the colours and the actions is wider than a title.
    ASSERT_GT(undo->mapToScene(QPointF()).x() - swatch->mapToScene(QPointF(swatch->width(), 0)).x(), 60);
    for (const char *button : {"undo", "clear", "copy", "save", "close"}) {
        QQuickItem *item = findItem(panel, QString::fromLatin1(button));
        ASSERT_TRUE(item) << button;
        QQuickItem *title = nullptr;
        for (QQuickItem *child : item->property("contentItem").value<QQuickItem *>()->childItems()) {
            if (child->inherits("QQuickText"))
                title = child;
        }
        ASSERT_TRUE(title) << button;
        EXPECT_FALSE(title->property("truncated").toBool()) << button << " " << title->property("text").toString().toStdString();
    }
    keepShot(QStringLiteral("ScreenshotsHubEditor"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotsWindowLanguageTest, ::testing::Values("pt", "en"));

} // namespace
