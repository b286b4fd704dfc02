/*
 * Loads the real QML views of the welcome into a window and checks where things land and how they
 * react to the mouse. The fixture creates a view from a line of QML, shows it at a given width and
 * waits until it is active and laid out. Tests then find items by object name, measure them in
 * scene coordinates, send mouse events and compare the result with the model behind the view. They
 * need a platform on which a window can become active, since show() fails otherwise.
 */
#include "l10n/L10n.h"
#include "notch/InLanguage.h"
#include "onboarding/WelcomePlaygroundModel.h"
#include "onboarding/WelcomeStepModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>

// Refers to the statically linked plugin by name so that the linker keeps it; without it the
// import of RodudoVirer in show() would not resolve. It stays outside the namespaces because the
// macro refers to a global symbol.
Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// Searches depth first and returns the first match, or null. It walks the visual children, so an
// object that is not an item is not found.
QQuickItem *findNamed(QQuickItem &item, const QString &name)
{
    if (item.objectName() == name)
        return &item;
    for (QQuickItem *child : item.childItems()) {
        if (QQuickItem *found = findNamed(*child, name))
            return found;
    }
    return nullptr;
}

// The mapping includes scaling, so an item 360 wide at scale 0.75 measures 270 here while its own
// width stays 360.
QRectF sceneRect(const QQuickItem &item)
{
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

// One view of the onboarding's welcome, hosted in a plain window of the width the onboarding
// window gives its content, active as the onboarding window is when it opens.
class WelcomeView : public ::testing::Test
{
protected:
    WelcomeView() { engine.addImportPath(QStringLiteral("qrc:/")); }

    // The view is taken out of the window before the members are destroyed. There may be none,
    // after a failed show() or when the test has already released it.
    ~WelcomeView() override
    {
        if (view)
            view->setParentItem(nullptr);
    }

    // Returns false after reporting the error, so callers wrap it in ASSERT_TRUE and do not go on
    // to look for items in a view that was not made. `properties` are set during creation, before
    // the view's bindings first run.
    bool show(const char *source, double width, const QVariantMap &properties = {})
    {
        QQmlComponent component(&engine);
        component.setData(QByteArray("import RodudoVirer\n") + source, QUrl());
        // Creating from a component in error crashes in Qt 6.4: report the error instead.
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return false;
        }
        // The cast gives null if creation failed or if the root object is not an item; both end in
        // the failure below.
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        if (!view) {
            ADD_FAILURE() << component.errorString().toStdString();
            return false;
        }
        window.setColor(Qt::black);
        view->setParentItem(window.contentItem());
        view->setWidth(width);
        window.resize(int(width), 900);
        window.show();
        window.requestActivate();
        // Both waits matter: an inactive window turns off springs and hover, and positions are not
        // final until the items have been polished.
        return QTest::qWaitForWindowActive(&window) && QQuickTest::qWaitForPolish(&window);
    }

    // The step at `width`, laid out as the onboarding window lays out its content.
    bool showStep(double width, bool wide)
    {
        // The grid fades in on entering. Waiting for full opacity keeps the tests from measuring
        // the page during its entrance.
        return show("WelcomeStep {}", width, {{QStringLiteral("wide"), wide}})
               && QTest::qWaitFor([this] { return named("welcomeGrid")->opacity() == 1; });
    }

    // Needs a shown view, and gives null when no item has that name.
    QQuickItem *named(const char *name) const { return findNamed(*view, QString::fromLatin1(name)); }

    WelcomePlaygroundModel *playgroundModel() const
    {
        return qvariant_cast<WelcomePlaygroundModel *>(named("welcomePlayground")->property("model"));
    }

    // Sends a real mouse click to the middle of the item, so whatever lies on top there receives
    // it. The position is worked out at each call and stays right after the layout moves. A
    // missing item ends only this helper, though the failure is recorded.
    void click(const char *name)
    {
        QQuickItem *item = named(name);
        ASSERT_TRUE(item) << name;
        QTest::mouseClick(&window, Qt::LeftButton, {}, sceneRect(*item).center().toPoint());
    }

    QString hintShown() const { return named("welcomeHint")->property("text").toString(); }

    // Declared so that destruction goes from the view to the window to the engine: an item made by
    // the engine must not outlive it.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

struct ArrangementCase
{
    const char *name;
    double width;
    bool wide;
    double introductionWidth;
    // Where the playground stands: beside the introduction, or under it.
    double playgroundX;
    // Read only when the page is narrow; the wide row fills it with 0.
    double gapBelowIntroduction;
};

void PrintTo(const ArrangementCase &c, std::ostream *out)
{
    *out << c.name;
}

class WelcomeArrangement : public WelcomeView, public ::testing::WithParamInterface<ArrangementCase>
{
};

TEST_P(WelcomeArrangement, PlacesThePlaygroundBesideOrUnderTheIntroduction)
{
    const ArrangementCase &c = GetParam();
    ASSERT_TRUE(showStep(c.width, c.wide));
    const QRectF introduction = sceneRect(*named("welcomeIntroduction"));
    const QRectF playground = sceneRect(*named("welcomePlayground"));
    EXPECT_DOUBLE_EQ(introduction.left(), 0);
    EXPECT_DOUBLE_EQ(introduction.width(), c.introductionWidth);
    EXPECT_DOUBLE_EQ(playground.left(), c.playgroundX);
    EXPECT_DOUBLE_EQ(playground.right(), c.width);
    // Side by side, the gap between the two is horizontal and fixed at 38; stacked, it is vertical
    // and comes from the row.
    if (c.wide)
        EXPECT_DOUBLE_EQ(playground.left() - introduction.right(), 38);
    else
        EXPECT_DOUBLE_EQ(playground.top() - introduction.bottom(), c.gapBelowIntroduction);
    EXPECT_GT(introduction.height(), 300);
    EXPECT_GT(playground.height(), 480);
}

// Wide, the introduction ends at 332 and the gap of 38 puts the playground at 370, from where it
// reaches the right edge at 848. Narrow, both take the full 652 and the playground starts at 0.
INSTANTIATE_TEST_SUITE_P(Widths, WelcomeArrangement,
                         ::testing::Values(ArrangementCase{"Wide", 848, true, 332, 370, 0},
                                           ArrangementCase{"Narrow", 652, false, 652, 0, 26}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WelcomeView, WideningPastTheThresholdKeepsThePlaygroundWithItsState)
{
    const test::InLanguage language("pt");
    ASSERT_TRUE(showStep(652, false));
    // Kept so that it can be compared after the change. Finding the same item again proves that
    // the playground was moved and not created anew, which would have lost the chosen feature.
    QQuickItem *playground = named("welcomePlayground");
    click("welcomeChip-search");
    ASSERT_EQ(playgroundModel()->feature(), QStringLiteral("search"));
    ASSERT_TRUE(playgroundModel()->expanded());
    EXPECT_EQ(hintShown(), QStringLiteral("Alt+Espaço"));

    // Switches the live view the way a host window would, with the flag, the width and the window
    // size together, then waits for the new layout before measuring.
    view->setProperty("wide", true);
    view->setWidth(848);
    window.resize(848, 900);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    EXPECT_EQ(named("welcomePlayground"), playground);
    EXPECT_DOUBLE_EQ(sceneRect(*playground).left(), 370);
    EXPECT_EQ(playgroundModel()->feature(), QStringLiteral("search"));
    EXPECT_TRUE(playgroundModel()->expanded());

    click("welcomeChip-focus");
    EXPECT_EQ(hintShown(), QStringLiteral("Foco + pausa"));
    // Collapsing brings back the greeting as the hint, although the feature stays "focus".
    click("welcomeMiniNotch");
    EXPECT_FALSE(playgroundModel()->expanded());
    EXPECT_EQ(playgroundModel()->feature(), QStringLiteral("focus"));
    EXPECT_EQ(hintShown(), QStringLiteral("Pode tocar. Eu moro aqui."));
}

TEST_F(WelcomeView, AnInactiveWindowClearsTheHoverUntilThePointerEntersAgain)
{
    ASSERT_TRUE(showStep(848, true));
    QQuickItem *notch = named("welcomeMiniNotch");
    // The pointer starts off the notch, wherever an earlier test left it: Qt drops a move to the
    // place the pointer already is, and the notch would never see it enter.
    QTest::mouseMove(&window, QPoint(1, 1));
    ASSERT_FALSE(playgroundModel()->hovering());
    QTest::mouseMove(&window, sceneRect(*notch).center().toPoint());
    ASSERT_TRUE(QTest::qWaitFor([this] { return playgroundModel()->hovering(); }));
    EXPECT_DOUBLE_EQ(notch->scale(), 1.035);

    // A second window takes the activation away, while the pointer is not moved. The hover
    // therefore has to be cleared by the change of activity and not by the pointer leaving.
    QQuickWindow other;
    other.show();
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !playgroundModel()->hovering(); }));
    EXPECT_DOUBLE_EQ(notch->scale(), 1);
}

class WelcomeStageScale : public WelcomeView, public ::testing::WithParamInterface<std::pair<double, double>>
{
};

// Shows the playground alone, without the step around it, so the width given is the width the
// stage has to fit.
TEST_P(WelcomeStageScale, ShrinksTheDrawingAboutTheStageCentre)
{
    ASSERT_TRUE(show("WelcomePlayground {}", GetParam().first));
    const QQuickItem *drawing = named("welcomeIllustration");
    ASSERT_TRUE(drawing);
    EXPECT_DOUBLE_EQ(drawing->scale(), GetParam().second);
    const QRectF shown = sceneRect(*drawing);
    // The stage keeps its height of 280 at both widths and only the drawing shrinks: 360 * 0.75
    // gives 270. Equal centres show that it shrinks about the middle and not towards a corner.
    const QRectF stage = sceneRect(*drawing->parentItem());
    EXPECT_DOUBLE_EQ(stage.height(), 280);
    EXPECT_DOUBLE_EQ(shown.width(), 360 * GetParam().second);
    EXPECT_NEAR(shown.center().x(), stage.center().x(), 0.01);
    EXPECT_NEAR(shown.center().y(), stage.center().y(), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Columns, WelcomeStageScale, ::testing::Values(std::pair{270.0, 0.75}, std::pair{500.0, 1.0}));

class WelcomeHeadline : public WelcomeView, public ::testing::WithParamInterface<const char *>
{
protected:
    // Set from the parameter while the fixture is built, before the test body creates a model or a
    // view.
    test::InLanguage language{GetParam()};
};

TEST_P(WelcomeHeadline, SecondLineBreaksWhereItsTextBreaks)
{
    // Lives on the stack and is handed to the view by address, so the view must be released while
    // it still exists.
    WelcomeStepModel model;
    model.setAvailableWidth(652);
    ASSERT_TRUE(show("WelcomeIntroduction {}", 652, {{QStringLiteral("model"), QVariant::fromValue(&model)}}));
    QQuickItem *second = named("welcomeHeadlineSecond");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->property("lineCount").toInt(), 1);

    // Changes the step while the view is up: the text must follow the model, and the item is
    // measured again only after it has been polished.
    model.setSecondStep(true);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    EXPECT_EQ(second->property("text").toString(), L10n::t(QStringLiteral("Você tem\na chave.")));
    EXPECT_EQ(second->property("lineCount").toInt(), 2);
    // At this width the headline is set at size 36, so 1.8 * 36 = 64.8 is more than one line takes
    // and shows that the item grew with its text.
    EXPECT_GT(second->height(), 1.8 * 36);
    const QQuickItem *headline = named("welcomeHeadline");
    // The headline around it must have grown as well, or the second line would hang out over what
    // comes below.
    EXPECT_LE(sceneRect(*second).bottom(), sceneRect(*headline).bottom());
    // The view goes before the model it shows.
    view.reset();
}

INSTANTIATE_TEST_SUITE_P(Languages, WelcomeHeadline, ::testing::Values("pt", "en"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
