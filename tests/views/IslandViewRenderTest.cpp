/*
 * Drives the island's QML view offscreen with mouse, key and model input, then checks what is
 * drawn: sizes, texts, clipping, popups and pixels. The fixture is also the rig that owns the
 * sample models, so a test fills a model, opens or hovers the island, and reads the result from
 * the item tree or a grabbed image. Positions are read and clicks sent once the island rests and
 * no layout pass is pending, because a point taken during the spring would be stale. Menus and
 * tooltips are measured from `drawn`, which the fixture refreshes after each frame. Parameterized
 * suites repeat the checks by language, section or notice. The moc include at the end is needed
 * because a class with Q_OBJECT is defined in this source file.
 */
#include "clipboard/ClipItem.h"
#include "l10n/L10n.h"
#include "notch/CollapsedPills.h"
#include "notch/InLanguage.h"
#include "notch/IslandRig.h"
#include "notch/IslandViewModel.h"
#include "views/IslandViewRender.h"
#include "notch/NotchShape.h"
#include "notch/QtPrinters.h"
#include "settings/PrivacyPageModel.h"
#include "ui/Theme.h"

#include <QDesktopServices>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>

namespace rv::test {

// Takes the links the island opens, in place of the desktop.
class OpenedLinks : public QObject
{
    Q_OBJECT
public:
    // Qt calls the slot by the name given here, so the string and the method must change together.
    // Links of other schemes are not taken.
    OpenedLinks() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // The registration is process-wide and refers to this object, so it must end with it.
    ~OpenedLinks() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    // Links in the order they were opened, repeats kept, so comparing with a list of one also
    // proves that nothing opened twice.
    QList<QUrl> links;

public Q_SLOTS:
    void open(const QUrl &link) { links.append(link); }
};

} // namespace rv::test

namespace {

using namespace rv;
using namespace rv::test;

// The separators belong to the expanded content: none visible before the click and four after it
// show that the panel really came.
TEST_F(IslandViewRender, AClickOnTheCollapsedIslandOpensTheTabbedPanel)
{
    ASSERT_TRUE(view);
    ASSERT_TRUE(settled());
    EXPECT_EQ(visibleCount(*view, QStringLiteral("separator")), 0);
    const QQuickItem *island = visibleItem(*view, named(QStringLiteral("island")));
    ASSERT_TRUE(island);

    // Ten points below the top edge at mid-width, in the island's own coordinates; the fixture
    // maps the point to the window.
    click(*island, QPointF(island->width() / 2, 10));
    // Read with no wait in between: the click itself must change the model. The items may follow
    // later, hence the wait below.
    ASSERT_TRUE(model.expanded());
    ASSERT_TRUE(waitForExpandedContent());

    // The new content brings its own layout pass, so the window has to settle a second time before
    // anything is counted.
    ASSERT_TRUE(settled());
    EXPECT_EQ(visibleCount(*view, QStringLiteral("separator")), 4);
    // Nine tabs but a single title. The count does not go into hidden items, so a title inside a
    // hidden parent would not add to it.
    EXPECT_EQ(visibleCount(*view, QStringLiteral("tab")), 9);
    EXPECT_EQ(visibleCount(*view, QStringLiteral("tabTitle")), 1);
    EXPECT_EQ(visibleCount(*view, QStringLiteral("collapse")), 0);
}

// The glow exists only while it flares: hidden, it would still be drawn again at every size the
// island passes through, as each copy's notice widens and narrows it.
TEST_F(IslandViewRender, TheGlowIsMadeOnlyWhileItFlares)
{
    ASSERT_TRUE(view);
    ASSERT_TRUE(settled());
    // findItem ignores visibility, so this proves the glow is absent from the tree and not merely
    // hidden.
    EXPECT_FALSE(findItem(*view, QStringLiteral("bloom")));
    // The property holds the view model as a plain QObject pointer; the cast gives null if it is
    // of another type.
    auto *islandView = qobject_cast<IslandViewModel *>(view->property("view").value<QObject *>());
    ASSERT_TRUE(islandView);

    islandView->triggerBloom(QColor(Qt::red));
    // Looked up straight after the call, with no event loop in between: triggering has to create
    // the item at once.
    const QQuickItem *bloom = findItem(*view, QStringLiteral("bloom"));
    ASSERT_TRUE(bloom);
    EXPECT_TRUE(bloom->isVisible());
    const QQuickItem *island = findItem(*view, QStringLiteral("island"));
    ASSERT_TRUE(island);
    EXPECT_EQ(bloom->size(), island->size());
    EXPECT_EQ(bloom->property("strokeColor").value<QColor>(), QColor(Qt::red));

    // Waits for the item to leave the tree, since a glow that was only hidden would still be
    // found. The `bloom` pointer must not be used after this.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !findItem(*view, QStringLiteral("bloom")); }, 10000));
}

// The island's spring and a section's fade run over a finished view: the view is there when the
// island opens or the tab changes, before the first frame moves anything, not built halfway
// through the motion.
TEST_F(IslandViewRender, TheShownSectionIsBuiltBeforeTheIslandMoves)
{
    ASSERT_TRUE(settled());
    ASSERT_TRUE(atRest());
    // Taken at rest, so that the later comparison tells whether the island has begun to move.
    const QSizeF collapsed = island()->size();

    model.setExpanded(true);
    // No events are processed between opening and these checks, so the section must be built
    // inside setExpanded itself. A view created asynchronously would fail here.
    QQuickItem *section = findItem(*view, QStringLiteral("section"));
    ASSERT_TRUE(section);
    EXPECT_EQ(shown(section, "HomeSection").size(), 1);
    EXPECT_EQ(island()->size(), collapsed);

    // The tab change is checked on a resting island, apart from the opening spring.
    ASSERT_TRUE(settles());
    model.setSection(IslandSection::Focus);
    // Again without a wait: the new view is there and the old one no longer visible as soon as
    // setSection returns.
    EXPECT_EQ(shown(section, "FocusSection").size(), 1);
    EXPECT_TRUE(shown(section, "HomeSection").isEmpty());
}

// Where the island's content is cut, in the shape's coordinates, lies inside the shape's outline:
// nothing shows beside the ears or past the rounded bottom corners, collapsed or expanded.
TEST_F(IslandViewRender, ContentIsCutInsideTheOutlineInEveryState)
{
    ASSERT_TRUE(view);
    ASSERT_TRUE(settled());
    QQuickItem *shape = visibleItem(*view, named(QStringLiteral("islandShape")));
    QQuickItem *clip = visibleItem(*view, named(QStringLiteral("contentClip")));
    ASSERT_TRUE(shape && clip);
    // Builds the outline afresh from the shape's current size and radii, so the same check holds
    // at whatever size the island has when it is called.
    const auto contentInsideOutline = [&] {
        const QPainterPath outline = notchShape::path(shape->boundingRect(), shape->property("topRadius").toDouble(),
                                                      shape->property("bottomRadius").toDouble());
        // The outline is in the shape's coordinates, so the clip's rectangle is brought into them
        // before the two are compared.
        const QRectF cut = clip->mapRectToItem(shape, clip->boundingRect());
        // Clipping must be switched on, or the rectangle would cut nothing. The 0.01 taken off
        // each side keeps rounding, or an edge lying exactly on the outline, from counting as
        // outside.
        return clip->clip() && outline.contains(cut.adjusted(0.01, 0.01, -0.01, -0.01));
    };
    EXPECT_TRUE(contentInsideOutline());

    model.setExpanded(true);
    // The wait ends once the height passes 200, which may be before the spring has come to rest;
    // settled() waits for layout, not for the spring.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shape->height() > 200; }));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(contentInsideOutline());

    model.setExpanded(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shape->height() < 40; }));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(contentInsideOutline());
}

// A click on the island opens it, so the button has to keep its own click from reaching the
// island.
TEST_F(IslandViewRender, AClickOnEntrarJoinsTheMeetingAndLeavesTheIslandClosed)
{
    // Must exist before the click, or the link would go to the desktop.
    test::OpenedLinks opened;
    agenda.loadPreviewImminent();
    model.setHovering(true);
    QQuickItem *join = nullptr;
    // Each poll searches again and keeps what it found, so `join` is set once the wait succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (join = visibleItem(*view, named(QStringLiteral("join")))) != nullptr; }));
    ASSERT_TRUE(settled());

    click(*join, QPointF(join->width() / 2, join->height() / 2));

    // Comparing the whole list checks the address and that it was opened once.
    EXPECT_EQ(opened.links, QList<QUrl>{QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij"))});
    EXPECT_FALSE(model.expanded());
}

// The scrub bar takes the click alone: one seek to where it lands, and the island stays closed.
TEST_F(IslandViewRender, AClickOnTheScrubBarSeeksOnceAndLeavesTheIslandClosed)
{
    playMusic();
    model.setHovering(true);
    QQuickItem *bar = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (bar = visibleItem(*view, named(QStringLiteral("scrubBar")))) != nullptr; }));
    // The bar moves with the island's spring, and the click point is worked out from its position,
    // so the island must rest first.
    ASSERT_TRUE(settles());
    ASSERT_TRUE(settled());

    click(*bar, QPointF(bar->width() / 2, bar->height() / 2));

    // The bar's middle gives the position 107.000, passed as text with three decimals. A press and
    // a release that each sought would leave two commands in the list and fail.
    EXPECT_EQ(runner.oneShots, (QList<QStringList>{{QStringLiteral("seek"), QStringLiteral("107.000")}}));
    EXPECT_FALSE(model.expanded());
}

// Follows a mute all the way: the click queues a job, running the queue changes the device, and
// then the call and the pill's text report it.
TEST_F(IslandViewRender, AClickOnTheMicrophoneMutesOnceAndLeavesTheIslandClosed)
{
    // Device 7 is both registered and the default input, so the mute has one known target that can
    // be read back below.
    audio.defaultDevice = 7;
    audio.devices.insert(7, test::FakeInputDevice{true, false, std::nullopt});
    startCall();
    QQuickItem *mute = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (mute = visibleItem(*view, named(QStringLiteral("mute")))) != nullptr; }));
    ASSERT_TRUE(settles());
    ASSERT_TRUE(settled());
    EXPECT_FALSE(visibleItem(*view, named(QStringLiteral("mirror"))));
    keepShot(window, "CallPillLive");

    click(*mute, QPointF(mute->width() / 2, mute->height() / 2));
    // The click itself only queues work. One pending job shows that the click counted once, and
    // nothing reaches the device until the test runs the queue.
    EXPECT_EQ(queue.pending(), 1);
    queue.runAll();
    EXPECT_EQ(audio.devices.value(7).mute, std::optional<bool>(true));
    EXPECT_TRUE(call.muted());
    EXPECT_FALSE(model.expanded());
    // Waits for the new label and for rest together, so that the second picture shows the pill at
    // its final width.
    ASSERT_TRUE(QTest::qWaitFor([this] { return textShowing(QStringLiteral("Mudo")) && atRest(); }, 10000));
    keepShot(window, "CallPillMuted");
}

TEST_F(IslandViewRender, TheMirrorButtonComesWithTheCameraAndOpensTheMirror)
{
    // The second argument stands for the camera; the same pair of flags goes to loadPreview below.
    startCall(false, true);
    model.setHovering(true);
    QQuickItem *mirror = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (mirror = visibleItem(*view, named(QStringLiteral("mirror")))) != nullptr; }));
    ASSERT_TRUE(settles());
    ASSERT_TRUE(settled());
    keepShot(window, "CallPillCamera");
    // This item is measured again after the mirror has gone, so the microphone button has to live
    // on through the change.
    const QQuickItem *mute = visibleItem(*view, named(QStringLiteral("mute")));
    ASSERT_TRUE(mute);
    // From the island's leading edge.
    const double muteInset = sceneRect(mute).x() - sceneRect(island()).x();
    // Both distances are compared exactly: 13 points from the island's leading edge to the
    // microphone and 3 between the two buttons.
    EXPECT_EQ(muteInset, 13);
    EXPECT_EQ(sceneRect(mirror).x() - sceneRect(mute).right(), 3);

    // The camera stops: the mirror goes, the microphone stays at its place.
    camera.inUse.clear();
    call.loadPreview(false, false);
    // Waits for rest as well, because the island may change its width once a button goes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visibleItem(*view, named(QStringLiteral("mirror"))) && atRest(); }, 10000));
    ASSERT_TRUE(settled());
    // Measured from the island's own edge, so the inset compares even if the island itself has
    // shifted in the window.
    EXPECT_EQ(sceneRect(mute).x() - sceneRect(island()).x(), muteInset);

    call.loadPreview(false, true);
    // The mirror is searched for anew; the item found before the camera stopped may no longer
    // exist.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (mirror = visibleItem(*view, named(QStringLiteral("mirror")))) && atRest(); }, 10000));
    ASSERT_TRUE(settled());
    click(*mirror, QPointF(mirror->width() / 2, mirror->height() / 2));
    EXPECT_TRUE(model.expanded());
    EXPECT_EQ(model.section(), IslandSection::Home);
    EXPECT_TRUE(model.mirrorOn());
    // A click on the microphone would have queued a job, so an empty queue shows that the
    // neighbouring button did not take this one.
    EXPECT_EQ(queue.pending(), 0);
}

TEST_F(IslandViewRender, TheFocusPillPausesAndResumesWithoutOpeningTheIsland)
{
    focus.start();
    model.setHovering(true);
    QQuickItem *button = nullptr;
    // The button is found by its symbol, so the lookup also checks that a running timer offers a
    // pause.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (button = visibleItem(*view, symbol(QStringLiteral("pause.fill")))) != nullptr; }));
    ASSERT_TRUE(settles());
    ASSERT_TRUE(settled());
    keepShot(window, "FocusPillRunning");

    click(*button, QPointF(button->width() / 2, button->height() / 2));
    EXPECT_FALSE(focus.running());
    // Pausing is not stopping: the timer no longer runs but counts as suspended, which is what
    // allows it to resume.
    EXPECT_TRUE(focus.suspended());
    EXPECT_FALSE(model.expanded());

    // Without the hover, the paused pill must still offer its play button.
    model.setHovering(false);
    // The symbol has changed, so the button is looked up again, and its place is read only after
    // the island rests.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (button = visibleItem(*view, symbol(QStringLiteral("play.fill")))) && atRest(); }, 10000));
    ASSERT_TRUE(settled());
    keepShot(window, "FocusPillPaused");
    click(*button, QPointF(button->width() / 2, button->height() / 2));
    EXPECT_TRUE(focus.running());
    EXPECT_FALSE(model.expanded());
}

// The collapsed time keeps its width and its trailing edge from one second to the next.
TEST_F(IslandViewRender, TheCollapsedFocusTimeTicksInSteadyDigitCells)
{
    focus.start();
    QQuickItem *time = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (time = visibleItem(*view, named(QStringLiteral("focusTime")))) != nullptr; }));
    ASSERT_TRUE(settles());
    ASSERT_TRUE(settled());
    // Compares each single digit's width with the widest digit of its font, and the joined pieces
    // with the whole text.
    EXPECT_TRUE(digitsInCells(*time));
    const QString before = time->property("text").toString();
    const QRectF placed = sceneRect(time);

    // From 24:59 to 24:58: the digits that change are as wide as any other.
    scheduler.advance(1);
    // Any text other than the old one ends the wait; the new value itself is not compared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return time->property("text").toString() != before; }));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(digitsInCells(*time));
    // The whole rectangle must match, so neither an edge nor the width may move with the tick.
    EXPECT_EQ(sceneRect(time), placed);
}

// The rim meter's stroke and its glow lie half outside the island's outline: halfway through a
// focus phase its head runs along the bottom edge, and shows below it, not cut at the island.
TEST_F(IslandViewRender, TheRimMetersHeadShowsWithItsGlowBelowTheBottomEdge)
{
    focus.start();
    // Right after the start the remaining time is the whole phase, so half of it lands midway:
    // with 1500 seconds remaining, the clock moves 750.
    scheduler.advance(double(focus.remaining()) / 2);
    QQuickItem *meter = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The null check comes first, so the property is read only from an item that exists. The
        // tolerance of 0.001 allows for a value that does not reach exactly 0.5.
        return (meter = visibleItem(*view, named(QStringLiteral("meter"))))
               && qAbs(meter->property("progress").toDouble() - 0.5) < 0.001;
    }));
    ASSERT_TRUE(settles());
    ASSERT_TRUE(settled());
    const QRectF outline = sceneRect(island());
    // The outline is read just before the grab, with the island at rest, so both describe the same
    // state.
    const QImage image = window.grabWindow();
    keepShot(window, "RimMeterHalfway");
    for (const double below : {1.0, 3.0, 4.0}) {
        // Scene coordinates serve directly as pixel coordinates, which holds at a device pixel
        // ratio of 1.
        const QColor pixel = image.pixelColor(QPointF(outline.center().x(), outline.bottom() + below).toPoint());
        // The window's own colour is what shows where nothing is drawn, so any other colour below
        // the edge must come from the meter.
        EXPECT_NE(pixel, window.color()) << below << " below the bottom edge";
    }
}

// The parameter is a language code, so each test of this suite runs once per language.
class FocusTabRender : public IslandViewRender, public ::testing::WithParamInterface<const char *>
{
protected:
    // A member is built after the base class, so the language changes when the view is already
    // loaded, and it goes before the view does. The texts therefore have to follow the change in a
    // live view.
    InLanguage language{GetParam()};
};

TEST_P(FocusTabRender, ShowsTheSampleTimer)
{
    focus.loadPreview();
    model.setSection(IslandSection::Focus);
    model.setExpanded(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(*view, madeFrom("FocusControls")) != nullptr && atRest(); }, 10000));
    ASSERT_TRUE(settled());
    keepShot(window, "FocusTab");
    QQuickItem *time = visibleItem(*view, named(QStringLiteral("time")));
    ASSERT_TRUE(time);
    EXPECT_EQ(time->property("text").toString(), QStringLiteral("18:32"));
    EXPECT_TRUE(digitsInCells(*time));
    EXPECT_TRUE(textShowing(L10n::t(QStringLiteral("Iniciar"))));
    // The expected text goes through the same translation as the view's, so one line serves both
    // languages; 3 and 75 are the sample's figures.
    EXPECT_TRUE(textShowing(L10n::t(QStringLiteral("%d hoje · %d min"), 3, 75)));
    QQuickItem *section = findItem(*view, QStringLiteral("section"));
    ASSERT_TRUE(section);
    // Every row lies inside the tab, each below the one before: the tab is shorter than the rows
    // with their full spacing.
    QRectF above;
    // The names are in order from top to bottom, which the comparison with the row before relies
    // on. Where several items share a name, the first visible one in tree order is measured.
    for (const char *name : {"moodPill", "labelField", "cycleDot", "preset", "primary", "switch"}) {
        const QQuickItem *item = visibleItem(*view, named(QString::fromLatin1(name)));
        ASSERT_TRUE(item) << name;
        const QRectF rect = sceneRect(item);
        EXPECT_TRUE(sceneRect(section).contains(rect)) << name;
        // Rows may touch but not overlap. The first is compared with an empty rectangle, whose
        // bottom is 0.
        EXPECT_GE(rect.top(), above.bottom()) << name;
        above = rect;
    }
}

TEST_P(FocusTabRender, SkipShowsItsTooltipInsideTheIsland)
{
    model.setSection(IslandSection::Focus);
    model.setExpanded(true);
    QQuickItem *skip = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (skip = visibleItem(*view, named(QStringLiteral("skip")))) && atRest(); }, 10000));
    ASSERT_TRUE(settled());
    QTest::mouseMove(&window, sceneRect(skip).center().toPoint());
    const QString tip = L10n::t(QStringLiteral("Pular fase"));
    // The text can exist before its popup has been placed, so the wait also asks for a popup in
    // the last drawn frame. There must be exactly one for the first to be the tooltip.
    ASSERT_TRUE(QTest::qWaitFor([&] { return textShowing(tip) && drawn.popups.size() == 1; }));
    EXPECT_TRUE(sceneRect(island()).contains(drawn.popups.constFirst()));
}

// Its going after 2.2 s is the view model's, checked on the test clock in the focus tests.
TEST_P(FocusTabRender, TheMascotTakesTheRingsCentreForTheCelebration)
{
    model.setSection(IslandSection::Focus);
    model.setExpanded(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(*view, madeFrom("FocusRing")) != nullptr && atRest(); }, 10000));
    const QString line = L10n::t(QStringLiteral("Foco fechado! Pausa merecida."));
    focus.start();
    // Advancing by all that remains brings the focus phase to its end, which starts the
    // celebration.
    scheduler.advance(double(focus.remaining()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(*view, madeFrom("CompanionCharacter")) && textShowing(line); }));
    // The mascot stands where the time was, so the two must not be visible together.
    EXPECT_FALSE(visibleItem(*view, named(QStringLiteral("time"))));
    ASSERT_TRUE(settled());
    keepShot(window, "FocusTabCelebrating");
}

// The language code becomes the end of each test's name, so the values must differ and keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, FocusTabRender, ::testing::Values("pt", "en"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

TEST_F(IslandViewRender, TheClipboardTabOffersNoWindowWithoutAnOpener)
{
    model.setExpanded(true);
    model.setSection(IslandSection::Clipboard);
    // The header is awaited first: the absence checked below would prove nothing on a tab that is
    // not built yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(*view, madeFrom("ClipboardHeader")) != nullptr; }));
    ASSERT_TRUE(settled());

    EXPECT_FALSE(visibleItem(*view, symbol(QStringLiteral("arrow.up.right.square"))));
}

TEST_F(IslandViewRender, TheClipboardTabOpensTheWindowThroughItsOpener)
{
    int opened = 0;
    // Set before the island opens, because the button is offered only when there is an opener, as
    // the test above shows.
    model.onOpenClipboard = [&opened] { ++opened; };
    model.setExpanded(true);
    model.setSection(IslandSection::Clipboard);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(*view, madeFrom("ClipboardHeader")) != nullptr; }));
    ASSERT_TRUE(settled());

    const QQuickItem *open = visibleItem(*view, symbol(QStringLiteral("arrow.up.right.square")));
    ASSERT_TRUE(open);
    click(*open, QPointF(open->width() / 2, open->height() / 2));
    EXPECT_EQ(opened, 1);
}

TEST_F(IslandViewRender, TheScreenshotsTabHoldsItsStoreWhileItIsShown)
{
    model.setExpanded(true);
    // The island opens on another section first, so the start counted below comes from switching
    // to the screenshots.
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(*view, named(QStringLiteral("section"))) != nullptr; }));
    model.setSection(IslandSection::Screenshots);
    // Read without a wait: showing the section takes hold of the store within the call, and
    // leaving it lets go in the same way.
    EXPECT_EQ(screenshotQuery.starts, 1);
    model.setSection(IslandSection::Search);
    EXPECT_EQ(screenshotQuery.stops, 1);
    // Leaving must stop the query without starting it again.
    EXPECT_EQ(screenshotQuery.starts, 1);
}

// Opened on a stack, the Pelda tab shows the card's first row whole: each file's name and size
// inside the card and above the footer, not cut through by the list's edge.
TEST_F(IslandViewRender, APeldaStacksNamesShowWholeAboveTheFooter)
{
    pelda.loadPreview();
    model.setSection(IslandSection::Pelda);
    model.setExpanded(true);
    ASSERT_TRUE(settles());
    QList<QQuickItem *> cards;
    // Both the card and its cells are awaited, since the cells may be made after the card. The
    // empty check must come first, as an empty list has no first element.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        cards = shown(window.contentItem(), "PeldaStackGroup");
        return !cards.isEmpty() && !shown(cards.constFirst(), "PeldaItemCell").isEmpty();
    }));
    ASSERT_TRUE(settled());
    QQuickItem *rows = visibleItem(*view, named(QStringLiteral("peldaRows")));
    ASSERT_TRUE(rows);
    // The rows' own area, which ends above the footer: a text reaching past it would be cut.
    const QRectF list = sceneRect(rows);
    const QRectF card = sceneRect(cards.constFirst());
    const QList<QQuickItem *> cells = shown(cards.constFirst(), "PeldaItemCell");
    ASSERT_EQ(cells.size(), 3);
    for (QQuickItem *cell : cells) {
        // The expected texts are taken from the cell's own data, so they follow the sample if it
        // changes.
        const QVariantMap item = cell->property("item").toMap();
        for (const QString &text : {item.value(QStringLiteral("name")).toString(), item.value(QStringLiteral("sizeText")).toString()}) {
            SCOPED_TRACE(text.toStdString());
            QQuickItem *label = nullptr;
            // Searched within this cell, so the same name or size elsewhere in the window cannot
            // stand in for it.
            for (QQuickItem *candidate : shown(cell, "QQuickText")) {
                if (candidate->property("text").toString() == text)
                    label = candidate;
            }
            ASSERT_TRUE(label);
            const QRectF shownAt = sceneRect(label);
            // The text property keeps the whole string even when part of it is cut off on screen,
            // so the rectangles have to tell.
            EXPECT_TRUE(list.contains(shownAt)) << "list bottom " << list.bottom() << ", text bottom " << shownAt.bottom();
            EXPECT_TRUE(card.contains(shownAt)) << "card bottom " << card.bottom() << ", text bottom " << shownAt.bottom();
        }
    }
}

// The panel takes the pointer only over the island: a menu reaching past it could not be used.
TEST_F(IslandViewRender, TheLastCardsMenuAndItsSubmenuOpenInsideTheIsland)
{
    // The menu's lines are looked up by their Portuguese labels.
    InLanguage portuguese("pt");
    // Twelve different texts make twelve separate clips, which the count after the removal relies
    // on.
    for (int index = 0; index < 12; ++index)
        clipboard.record(QStringLiteral("clip %1").arg(index));
    model.setSection(IslandSection::Clipboard);
    model.setExpanded(true);
    ASSERT_TRUE(settles());
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown(window.contentItem(), "ClipCard").size() > 1; }));
    ASSERT_TRUE(settled());
    const QRectF bounds = sceneRect(island());

    // The lowest card the list shows enough of to be clicked.
    QQuickItem *last = nullptr;
    for (QQuickItem *card : shown(window.contentItem(), "ClipCard")) {
        // The card's grandparent is taken as the list's visible area, because a flickable keeps
        // its rows in a content item. Another layer between them would break this.
        const QRectF list = sceneRect(card->parentItem()->parentItem());
        // The centre is where the click lands, so that is the point that must be visible. With
        // cards 50 high at 0, 60 and 120 in a list 140 high, the centres are 25, 85 and 145, and
        // the second card is chosen.
        if (list.contains(sceneRect(card).center()) && (!last || card->y() > last->y()))
            last = card;
    }
    ASSERT_TRUE(last);
    // Kept now, because the card goes when its clip is removed.
    const QString clipId = last->property("row").toMap().value(QStringLiteral("id")).toString();
    QTest::mouseClick(&window, Qt::RightButton, {}, sceneRect(last).center().toPoint());
    // openMenus reports nothing until the lines lie one below the other, so a count of one means a
    // menu that is fully laid out.
    ASSERT_TRUE(QTest::qWaitFor([this] { return drawn.menus.size() == 1; }));
    // The first rectangle is the menu's face and the others are its lines.
    for (const QRectF &part : drawn.menus.constFirst())
        EXPECT_TRUE(bounds.contains(part)) << ::testing::PrintToString(part);

    QQuickItem *transform = menuLine(QStringLiteral("Transformar"));
    ASSERT_TRUE(transform);
    click(transform);
    // The first menu is measured again along with its submenu, since it must still lie inside once
    // both are open.
    ASSERT_TRUE(QTest::qWaitFor([this] { return drawn.menus.size() == 2; }));
    for (const QList<QRectF> &menu : drawn.menus) {
        for (const QRectF &part : menu)
            EXPECT_TRUE(bounds.contains(part)) << ::testing::PrintToString(part);
    }

    QQuickItem *remove = menuLine(QStringLiteral("Remover"));
    ASSERT_TRUE(remove);
    click(remove);
    // Waits until no menu face is left, so choosing a line must close the submenu too.
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown(window.contentItem(), "PopupBackdrop").isEmpty(); }));
    ASSERT_EQ(clipboard.items().size(), 11);
    // The count alone could hide the loss of a wrong clip, so the clicked card's id must be the
    // one missing.
    for (const ClipItem &item : clipboard.items())
        EXPECT_NE(uuidText(item.id), clipId);
}

// An island menu closes on Escape, its submenu with it, without the keyboard ever going to it,
// and as the island collapses.
TEST_F(IslandViewRender, ACardsMenuClosesOnEscapeAndAsTheIslandCollapses)
{
    InLanguage portuguese("pt");
    clipboard.record(QStringLiteral("clip"));
    model.setSection(IslandSection::Clipboard);
    model.setExpanded(true);
    // Key events need an active window, so activation is asked for and awaited before Escape is
    // sent.
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(settles());
    QQuickItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (card = visibleItem(*view, madeFrom("ClipCard"))) != nullptr; }));
    ASSERT_TRUE(settled());
    // Returns whether the menu came, so that each caller can stop there instead of sending a key
    // to nothing.
    const auto openMenu = [&] {
        QTest::mouseClick(&window, Qt::RightButton, {}, sceneRect(card).center().toPoint());
        return QTest::qWaitFor([this] { return drawn.menus.size() == 1; });
    };
    // Looks at the live item tree, not at `drawn`, so it does not depend on another frame being
    // shown.
    const auto menuGone = [this] {
        return QTest::qWaitFor([this] { return shown(window.contentItem(), "PopupBackdrop").isEmpty(); });
    };

    ASSERT_TRUE(openMenu());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(menuGone());
    // Escape belongs to the menu here: it must not collapse the island as well.
    EXPECT_TRUE(model.expanded());

    // With its submenu open too, one Escape puts both away.
    ASSERT_TRUE(openMenu());
    QQuickItem *transform = menuLine(QStringLiteral("Transformar"));
    ASSERT_TRUE(transform);
    // The submenu opens by hovering here, where the test above opened it with a click.
    QTest::mouseMove(&window, sceneRect(transform).center().toPoint());
    ASSERT_TRUE(QTest::qWaitFor([this] { return drawn.menus.size() == 2; }));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(menuGone());
    EXPECT_TRUE(model.expanded());

    ASSERT_TRUE(openMenu());
    model.setExpanded(false);
    EXPECT_TRUE(menuGone());
}

// A name prompt of the island dims the island's inside only: the stage around it, which a
// compositor shows as the desktop, stays as it was.
TEST_F(IslandViewRender, ANamePromptDimsOnlyInsideTheIsland)
{
    InLanguage portuguese("pt");
    pelda.loadPreview();
    model.setSection(IslandSection::Pelda);
    model.setExpanded(true);
    ASSERT_TRUE(settles());
    QQuickItem *tab = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tab = visibleItem(*view, madeFrom("PeldaSection"))) != nullptr; }));
    // The view exposes its model under this property; the model receives the call that a menu's
    // choice would make.
    auto *section = tab->property("section").value<QObject *>();
    ASSERT_TRUE(section);
    ASSERT_TRUE(settled());
    const QRectF outline = sceneRect(island());
    // Beside the island and below it.
    const QPoint beside(int(outline.left()) - 20, 20);
    const QPoint below(int(outline.center().x()), int(outline.bottom()) + 20);
    // The reference picture, taken with the island at rest. The comparisons below are pixel by
    // pixel, so the island must not move between the two.
    const QImage before = window.grabWindow();

    // Called by name with string arguments. The outcome of the call is not looked at; a name or
    // type that does not match shows below as a prompt that never opens.
    QMetaObject::invokeMethod(section, "chooseItemEntry", Q_ARG(QString, uuidText(pelda.items().constFirst().id)),
                              Q_ARG(QString, QStringLiteral("newStack")));
    // Searched among QObject children, because a Qt Quick popup is not itself an item of the
    // visual tree.
    QObject *prompt = view->findChild<QObject *>(QStringLiteral("newStackPrompt"));
    ASSERT_TRUE(prompt);
    // A popup reports itself opened once its entering transition has ended, so the dimming is
    // complete when the picture is taken.
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt->property("opened").toBool(); }));
    ASSERT_EQ(prompt->property("title").toString(), QStringLiteral("Nova pilha"));
    const QImage during = window.grabWindow();
    keepShot(window, "NewStackPrompt");

    EXPECT_EQ(during.pixelColor(beside), before.pixelColor(beside));
    EXPECT_EQ(during.pixelColor(below), before.pixelColor(below));
    // The tab as its content shows, inside the outline, away from the prompt: what was light is
    // dimmed.
    ASSERT_TRUE(QTest::qWaitFor([this] { return drawn.popups.size() == 1; }));
    const QRectF dialog = drawn.popups.constFirst();
    QQuickItem *cut = findItem(*view, QStringLiteral("contentClip"));
    ASSERT_TRUE(cut);
    // What the tab draws and the clip lets through. The scene rectangle is used as pixels of the
    // pictures.
    const QRect content = sceneRect(tab).intersected(sceneRect(cut)).toRect();
    int light = 0;
    // A step of 3 both ways samples about one pixel in nine.
    for (int y = content.top(); y < content.bottom(); y += 3) {
        for (int x = content.left(); x < content.right(); x += 3) {
            // Pixels under the prompt are covered, not dimmed, and dark ones have too little
            // lightness to lose for the change to tell.
            if (dialog.contains(QPointF(x, y)) || before.pixelColor(x, y).lightnessF() < 0.5)
                continue;
            ++light;
            // A pixel that had a lightness of 0.8 must now lie below 0.6.
            EXPECT_LT(during.pixelColor(x, y).lightnessF(), before.pixelColor(x, y).lightnessF() * 0.75) << x << "," << y;
        }
    }
    // Without one light pixel the loop would have compared nothing and passed.
    EXPECT_GT(light, 0);
}

TEST_F(IslandViewRender, ATooltipComesInTheIslandsLookInsideIt)
{
    InLanguage portuguese("pt");
    // An opener that does nothing is enough to make the button appear.
    model.onOpenClipboard = [] {};
    model.setSection(IslandSection::Clipboard);
    model.setExpanded(true);
    ASSERT_TRUE(settles());

    QQuickItem *openButton = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Found by symbol among the visible icons of the window, as the button's text exists only
        // in its tooltip.
        for (QQuickItem *icon : shown(window.contentItem(), "rv::SymbolIcon")) {
            if (icon->property("name") == QLatin1String("arrow.up.right.square"))
                openButton = icon;
        }
        return openButton != nullptr;
    }));
    ASSERT_TRUE(settled());
    // From outside the button: an earlier test may have left the pointer right on it, and a move
    // to where it already is hovers nothing.
    QTest::mouseMove(&window, QPoint(1, 1));
    QTest::mouseMove(&window, sceneRect(openButton).center().toPoint());
    const QString title = QStringLiteral("Abrir histórico completo");
    ASSERT_TRUE(QTest::qWaitFor([&] { return textShowing(title) && drawn.popups.size() == 1; }));

    EXPECT_TRUE(sceneRect(island()).contains(drawn.popups.constFirst()));
    // The text's parent also holds the tooltip's background, so the search there finds this
    // popup's face and no other.
    const QList<QQuickItem *> face = shown(textShowing(title)->parentItem(), "PopupBackdrop");
    ASSERT_EQ(face.size(), 1);
    EXPECT_EQ(face.constFirst()->property("color").value<QColor>(), Theme::popupFill());
}

// While the island opens under a resting pointer its tabs slide past the pointer: none of them
// may show its tooltip until the island has come to rest.
// The open island shows a new interface language at once: the texts of its views and those its
// view models give, in the tab bar and in the section shown.
TEST_F(IslandViewRender, ChoosingALanguageRedrawsTheOpenIslandAtOnce)
{
    InLanguage portuguese("pt");
    model.setExpanded(true);
    ASSERT_TRUE(waitForExpandedContent());
    // The home section's tiles, with texts of their own models, are part of what must follow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownTexts(*view).contains(QStringLiteral("Focar")); }));
    ASSERT_TRUE(settled());
    // The whole list is kept in order, since the texts must come back exactly when the language
    // does.
    const QStringList before = shownTexts(*view);
    ASSERT_TRUE(before.contains(QStringLiteral("Início")));
    ASSERT_TRUE(textShowing(QStringLiteral("Início")));

    // The choice is made through the stored setting, so the open view has to notice the change by
    // itself.
    UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("en"));
    ASSERT_TRUE(settled());
    const QStringList after = shownTexts(*view);
    EXPECT_FALSE(after.contains(QStringLiteral("Início")));
    // The language is already English here, so the translation gives the text expected on screen.
    EXPECT_TRUE(after.contains(L10n::t(QStringLiteral("Início"))));
    // Every text that has an English form shows it.
    for (const QString &text : before) {
        // Texts that translate to themselves are skipped, since they look the same in both
        // languages.
        if (L10n::t(text) != text) {
            EXPECT_TRUE(after.contains(L10n::t(text))) << text.toStdString();
        }
    }

    UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("pt"));
    ASSERT_TRUE(settled());
    // Same texts in the same order, so the round trip neither loses, adds nor moves one.
    EXPECT_EQ(shownTexts(*view), before);
}

TEST_F(IslandViewRender, TabTooltipsWaitForTheIslandToComeToRest)
{
    // This first opening serves to learn where a tab comes to rest; the island then closes again
    // before the real check.
    model.setExpanded(true);
    ASSERT_TRUE(settles());
    ASSERT_TRUE(waitForExpandedContent());
    ASSERT_TRUE(settled());
    QList<QQuickItem *> tabs;
    // An empty type name is a prefix of every class name, so this gives all visible items, which
    // are then chosen by object name.
    for (QQuickItem *item : shown(window.contentItem(), "")) {
        if (item->objectName() == QLatin1String("tab"))
            tabs.append(item);
    }
    ASSERT_EQ(tabs.size(), 9);
    const QPoint spot = sceneRect(tabs.at(2)).center().toPoint();
    model.setExpanded(false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return atRest() && shown(window.contentItem(), "IslandTabBar").isEmpty(); }, 10000));

    // The pointer is placed while the island is closed, at the spot where the third tab will end
    // up, and does not move again.
    QTest::mouseMove(&window, spot);
    bool shownWhileMoving = false;
    // Connected after the fixture's own handler for this signal. Handlers run in the order they
    // were connected, so `drawn` already describes the frame being judged.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        shownWhileMoving = shownWhileMoving || (!drawn.popups.isEmpty() && !island()->property("settled").toBool());
    });
    model.setExpanded(true);
    // A tooltip has to appear in the end; otherwise none having shown during the motion would
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !drawn.popups.isEmpty(); }, 10000));
    EXPECT_FALSE(shownWhileMoving);
    EXPECT_TRUE(atRest());
    EXPECT_TRUE(sceneRect(island()).contains(drawn.popups.constFirst()));
}

// The collapsed pills' texts, each in the font the pill draws it in, at the width the island
// computes for it: none may be cut.
class IslandTextsFit : public IslandViewRender, public ::testing::WithParamInterface<const char *>
{
protected:
    // The pill's text once the island rests at the width it computed for it.
    QQuickItem *restingPillShowing(const QString &text)
    {
        // Set again at each poll, so the label returned is one that was found while the island was
        // at rest.
        QQuickItem *label = nullptr;
        const bool rests = QTest::qWaitFor([&] {
            label = textShowing(text);
            return label && atRest();
        }, 10000);
        // Null when the text never showed or the island never rested, so callers must check it
        // before use.
        return rests ? label : nullptr;
    }

    InLanguage language{GetParam()};
};

TEST_P(IslandTextsFit, EveryCountdownUpToThreeHours)
{
    // Both ends count, which makes 181 countdowns in each language.
    for (int minutes = 0; minutes <= 180; ++minutes) {
        const QString countdown = collapsedPills::countdown(minutes * 60.0);
        SCOPED_TRACE(countdown.toStdString());
        // The meeting is set in seconds: 180 minutes is 10800. The expected text is computed from
        // the same number, so the two stay in step.
        agenda.loadPreviewImminent(minutes * 60);
        QQuickItem *label = restingPillShowing(countdown);
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->property("truncated").toBool());
    }
}

TEST_P(IslandTextsFit, EveryNoticeShowsWhole)
{
    // Every notice the program raises: its fixed ones, both outcomes of a restore, and a drop's
    // with one file and with many, failed or not.
    QList<IslandToast> notices;
    // These are the Portuguese texts that serve as translation keys; each is translated before it
    // is shown.
    for (const char *text : {"Copiado", "Nota criada", "Nada selecionado", "Na prateleira", "Falhou", "Mudo",
                             "Microfone ligado", "Sem controle de mudo", "Modo privado"})
        notices.append(IslandToast{QStringLiteral("info.circle"), L10n::t(QString::fromUtf8(text)), Theme::violet(),
                                   IslandToast::Tap::None, std::nullopt});
    for (bool restored : {true, false})
        notices.append(IslandToast{QStringLiteral("checkmark"), PrivacyPageModel::restoreOutcomeText(restored),
                                   Theme::violet(), IslandToast::Tap::None, std::nullopt});
    // Two stored counts by three failed ones give six drops. With the nine fixed notices and the
    // two outcomes of a restore, 17 are checked.
    for (int stored : {1, 123}) {
        for (int failed : {0, 1, 123}) {
            const PeldaDropResult drop{QUuid::createUuid(), stored, failed};
            notices.append(IslandToast{QStringLiteral("tray.and.arrow.down.fill"), drop.toastText(), Theme::violet(),
                                       IslandToast::Tap::None, drop});
        }
    }
    // A notice grows by at most 150 points a side; its text has that side less the 17-point
    // inset, over one line or two, and must show whole in it, inside the pill.
    const double room = 150 - 17;
    for (const IslandToast &notice : notices) {
        SCOPED_TRACE(notice.text.toStdString());
        // Each notice is raised over the one before it, so the wait for its text also covers the
        // replacement.
        model.flash(notice);
        QQuickItem *label = restingPillShowing(notice.text);
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->property("truncated").toBool());
        EXPECT_LE(label->property("lineCount").toInt(), 2);
        // 150 less 17 leaves 133 points for the label, and the drawn text must in turn fit the
        // label.
        EXPECT_LE(label->width(), room);
        EXPECT_LE(label->property("contentWidth").toDouble(), label->width());
        EXPECT_TRUE(sceneRect(island()).contains(sceneRect(label)))
            << ::testing::PrintToString(sceneRect(label)) << " in " << ::testing::PrintToString(sceneRect(island()));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, IslandTextsFit, ::testing::Values("pt", "en"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

// One row of the table below: the data to put in before the island opens, the section to show and
// the text that proves its view has that data.
struct FirstOpenCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    IslandSection section;
    // A plain function pointer, so the table's lambdas must not capture anything.
    void (*fill)(test::IslandRig &rig);
    // A text of the filled data that the section's view shows.
    const char *shownText;
};

class IslandSectionFirstOpen : public IslandViewRender, public ::testing::WithParamInterface<FirstOpenCase>
{
};

// Each section's view is loaded the first time its section shows, over the whole section area,
// with its data.
TEST_P(IslandSectionFirstOpen, ShowsTheSectionsViewWithItsData)
{
    // The fixture is itself the rig. That base is protected, so the conversion is allowed here,
    // inside a class derived from it.
    GetParam().fill(*this);
    // Chosen while the island is closed, so the view built on opening is this section's and not
    // one that was shown before.
    model.setSection(GetParam().section);
    model.setExpanded(true);
    ASSERT_TRUE(waitForExpandedContent());
    // The wait above has just found this item, so it can be dereferenced.
    QQuickItem &section = *findItem(*view, QStringLiteral("section"));
    // From here on this name hides the helper function shown() for the rest of the test.
    const QString shown = QString::fromUtf8(GetParam().shownText);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownTexts(section).contains(shown); })) << shownTexts(section).join(u'|').toStdString();
    // One loader per section that has a view: home, clipboard, focus, music, notes, pelda, ports,
    // screenshots and search.
    ASSERT_EQ(section.childItems().size(), 9);
    for (QQuickItem *loader : section.childItems()) {
        const bool loaded = !loader->childItems().isEmpty();
        // A loader must have content exactly when it is visible and shows the expected text. With
        // the notes open, theirs gives true on both sides and the other eight false, so a hidden
        // section that was loaded early fails.
        EXPECT_EQ(loaded, loader->isVisible() && shownTexts(*loader).contains(shown));
        if (loaded) {
            EXPECT_EQ(loader->childItems().first()->size(), section.size());
        }
    }
}

// The search row stores an ordinary clip, as that is what its section lists. Home and music share
// a song, which both sections show.
INSTANTIATE_TEST_SUITE_P(
    Sections, IslandSectionFirstOpen,
    ::testing::Values(FirstOpenCase{"Clipboard", IslandSection::Clipboard,
                                    [](test::IslandRig &rig) { rig.clipboard.loadPreview(); }, "git rebase -i HEAD~3"},
                      FirstOpenCase{"Notes", IslandSection::Notes, [](test::IslandRig &rig) { rig.notes.loadPreview(); },
                                    "Side projects"},
                      FirstOpenCase{"Ports", IslandSection::Ports, [](test::IslandRig &rig) { rig.ports.loadPreview(); },
                                    "Next.js"},
                      FirstOpenCase{"Search", IslandSection::Search,
                                    [](test::IslandRig &rig) { rig.clipboard.record(QStringLiteral("nota fiscal 2291")); },
                                    "nota fiscal 2291"},
                      FirstOpenCase{"Music", IslandSection::Music, [](test::IslandRig &rig) { rig.playMusic(); },
                                    "Águas de Março"},
                      FirstOpenCase{"Pelda", IslandSection::Pelda, [](test::IslandRig &rig) { rig.pelda.loadPreview(); },
                                    "Rebrand"},
                      FirstOpenCase{"Screenshots", IslandSection::Screenshots,
                                    [](test::IslandRig &rig) { rig.screenshots.loadPreview(); }, "Olha o que você guardou."},
                      FirstOpenCase{"Focus", IslandSection::Focus, [](test::IslandRig &rig) { rig.focus.loadPreview(); },
                                    "Write release 0.3"},
                      FirstOpenCase{"Home", IslandSection::Home, [](test::IslandRig &rig) { rig.playMusic(); },
                                    "Águas de Março"}),
    [](const auto &info) { return std::string(info.param.name); });


// The Jex notice's buttons each take their own click: the island's tap never comes with them.
class JexNoticeButtons : public IslandViewRender
{
protected:
    // The notice's control of that name, once the island rests around the card.
    QQuickItem *restingControl(const QString &objectName)
    {
        QQuickItem *control = nullptr;
        const bool rests = QTest::qWaitFor([&] {
            control = visibleItem(*view, named(objectName));
            return control && atRest();
        }, 10000);
        // Null if the control never came to rest or the window did not settle, so callers check it
        // before clicking.
        return rests && settled() ? control : nullptr;
    }
};

TEST_F(JexNoticeButtons, InicioOpensTheIslandOnItsHomeTab)
{
    // Starts away from Home, so that ending there shows that the button changed the section.
    model.setSection(IslandSection::Music);
    agent.loadPreview(0);
    QQuickItem *home = restingControl(QStringLiteral("openHome"));
    ASSERT_TRUE(home);
    click(home);
    EXPECT_EQ(model.section(), IslandSection::Home);
    EXPECT_TRUE(model.expanded());
}

TEST_F(JexNoticeButtons, DismissLeavesTheIslandClosed)
{
    agent.loadPreview(0);
    QQuickItem *dismiss = restingControl(QStringLiteral("dismiss"));
    ASSERT_TRUE(dismiss);
    click(dismiss);
    EXPECT_FALSE(agent.current());
    EXPECT_FALSE(model.expanded());
    // Dismissing must not follow the notice's link on the way out.
    EXPECT_TRUE(agentLinks.isEmpty());
}

TEST_F(JexNoticeButtons, TheActionOpensItsLinkOnceAndDismisses)
{
    agent.loadPreview(0);
    QQuickItem *action = restingControl(QStringLiteral("action"));
    ASSERT_TRUE(action);
    click(action);
    // The notice's links are collected by the rig. A list of one shows that the click opened its
    // link once.
    EXPECT_EQ(agentLinks, QList<QUrl>{QUrl(QStringLiteral("jex://inbox"))});
    EXPECT_FALSE(agent.current());
    EXPECT_FALSE(model.expanded());
}

TEST_F(JexNoticeButtons, ATitleAloneShowsWithInicioAloneAtTheLeadingEdge)
{
    // Body and action are left unset, which is the smallest notice this suite shows.
    PeldaJexAnnouncement notice;
    notice.id = QUuid::createUuid();
    notice.title = QStringLiteral("Só o título");
    notice.sentAt = scheduler.wallNow();
    agent.accept(notice);
    QQuickItem *home = restingControl(QStringLiteral("openHome"));
    ASSERT_TRUE(home);
    QQuickItem *texts = visibleItem(*view, named(QStringLiteral("texts")));
    ASSERT_TRUE(texts);
    EXPECT_EQ(shownTexts(*texts), QStringList{QStringLiteral("Só o título")});
    EXPECT_FALSE(visibleItem(*view, named(QStringLiteral("action"))));
    // With no action beside it, the remaining button starts where the text starts.
    EXPECT_EQ(sceneRect(home).left(), sceneRect(texts).left());
    EXPECT_FALSE(visibleItem(*view, named(QStringLiteral("count"))));
}

TEST_F(JexNoticeButtons, PrivateModeComingOnHidesTheNoticeAtOnce)
{
    agent.loadPreview(1);
    // The notice must be fully shown first, so that what is tested is hiding it and not failing to
    // show it.
    ASSERT_TRUE(restingControl(QStringLiteral("dismiss")));
    model.setDiscreet(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(*view, named(QStringLiteral("privateNotice"))); }));
    EXPECT_FALSE(visibleItem(*view, named(QStringLiteral("dismiss"))));
    // The agent still holds the notice, which is why its title can be read here: private mode
    // hides it without dropping it.
    EXPECT_FALSE(textShowing(agent.current()->title));
}

TEST_F(JexNoticeButtons, ThePetButtonMakesTheMascotGiggleWithoutOpeningTheIsland)
{
    agent.loadPreview(0);
    QQuickItem *pet = restingControl(QStringLiteral("pet"));
    ASSERT_TRUE(pet);
    QQuickItem *mascot = visibleItem(*pet, named(QStringLiteral("mascot")));
    ASSERT_TRUE(mascot);
    // The starting performance is checked first, so the giggle below is known to come from the
    // click.
    EXPECT_EQ(mascot->property("performance").toString(), QStringLiteral("announce"));
    click(pet);
    EXPECT_EQ(mascot->property("performance").toString(), QStringLiteral("giggle"));
    // The trigger stands at 1 after one click, so the press was not counted twice.
    EXPECT_EQ(mascot->property("trigger").toInt(), 1);
    EXPECT_FALSE(model.expanded());
}

// One row of the notice table: which notice to show, in which language, and whether private mode
// is on.
struct JexNoticeCase
{
    // Also names the saved picture. The language is added to the file name, so the two runs of one
    // notice do not overwrite each other.
    const char *name;
    const char *language;
    void (*fill)(test::IslandRig &rig);
    bool discreet;
};

// GoogleTest finds this through the type's namespace and uses it in its messages; without it a
// case would be printed as raw bytes.
void PrintTo(const JexNoticeCase &c, std::ostream *out)
{
    *out << c.name << ' ' << c.language;
}

// The longest notice Jex may send: 72 characters of title, 160 of body.
void fullestNotice(test::IslandRig &rig)
{
    PeldaJexAnnouncement notice;
    notice.id = QUuid::createUuid();
    notice.title = QStringLiteral("Relatório trimestral pronto: revise os números antes de enviar à diretoria");
    // The text has 74 characters, so cutting it at 72 leaves a title of exactly the longest
    // length. A text shorter than the limit would pass through whole and no longer test it.
    notice.title.truncate(PeldaJexAnnouncement::maxTitle);
    notice.body = QStringLiteral("A equipe fechou as contas do trimestre e deixou notas em três planilhas. Confira as "
                                 "margens da região sul e aprove o texto final antes das 17h de hoje, por favor.");
    // In the same way 162 characters become 160. The body is optional, hence the arrow.
    notice.body->truncate(PeldaJexAnnouncement::maxBody);
    notice.action = PeldaJexAnnouncement::Action{QStringLiteral("Abrir relatório"), QUrl(QStringLiteral("jex://r"))};
    notice.sentAt = rig.scheduler.wallNow();
    rig.agent.accept(notice);
}

// Has the same signature as fullestNotice, so that either fits the table's function pointer.
void longSample(test::IslandRig &rig)
{
    rig.agent.loadPreview(2, QStringLiteral("long"));
}

class JexNoticeRender : public IslandViewRender, public ::testing::WithParamInterface<JexNoticeCase>
{
protected:
    InLanguage language{GetParam().language};
};

TEST_P(JexNoticeRender, ShowsEveryWordOrNothingButJex)
{
    const JexNoticeCase &c = GetParam();
    // Set before the notice arrives, so in private mode its words are never put on screen first.
    model.setDiscreet(c.discreet);
    c.fill(*this);
    // A copy, so the texts to compare with do not depend on the agent still holding the notice.
    const PeldaJexAnnouncement notice = *agent.current();
    // The two modes show different items, so the wait has to look for the one that belongs to this
    // case.
    const QString privateName = c.discreet ? QStringLiteral("privateNotice") : QStringLiteral("texts");
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(*view, named(privateName)) && atRest(); }, 10000));
    ASSERT_TRUE(settled());
    keepShot(window, c.name);

    QQuickItem *title = textShowing(notice.title);
    QQuickItem *body = notice.body ? textShowing(*notice.body) : nullptr;
    // In private mode neither the words, the count nor a button may be visible; what is left says
    // only that Jex has something.
    if (c.discreet) {
        EXPECT_FALSE(title);
        EXPECT_FALSE(body);
        EXPECT_FALSE(visibleItem(*view, named(QStringLiteral("count"))));
        for (const char *control : {"dismiss", "action", "openHome", "pet"})
            EXPECT_FALSE(visibleItem(*view, named(QString::fromLatin1(control)))) << control;
        // Hides the copied notice of the same name inside this branch.
        QQuickItem *notice = visibleItem(*view, named(QStringLiteral("privateNotice")));
        // Assistive technologies hear that there is a notice, but not what it says.
        EXPECT_EQ(accessibleName(*notice), L10n::t(QStringLiteral("Jex tem um aviso")));
        EXPECT_TRUE(shownTexts(*notice).contains(QStringLiteral("Jex")));
        return;
    }
    ASSERT_TRUE(title);
    ASSERT_TRUE(body);
    // Wrapped onto whole lines and reachable by scrolling, never cut short.
    EXPECT_GT(title->property("lineCount").toInt(), 1);
    EXPECT_FALSE(title->property("truncated").toBool());
    EXPECT_FALSE(body->property("truncated").toBool());
    // A text as high as its implicit height has room for all its lines; a smaller height would cut
    // the last ones.
    EXPECT_EQ(title->height(), title->property("implicitHeight").toDouble());
    EXPECT_EQ(body->height(), body->property("implicitHeight").toDouble());
    QQuickItem *texts = visibleItem(*view, named(QStringLiteral("texts")));
    // The two texts and the gap of 6 between them must fit in the scrolled content: a title 40
    // high and a body 100 high need at least 146.
    EXPECT_GE(texts->property("contentHeight").toDouble(), title->height() + 6 + body->height());
    // The content must be higher than the visible part, or the sample would not test scrolling at
    // all.
    EXPECT_GT(texts->property("contentHeight").toDouble(), texts->height());
    // The card stays inside the island.
    EXPECT_TRUE(sceneRect(island()).contains(sceneRect(texts)));
}

// Three notices in two languages. The test's name joins both, since the notice's name alone would
// occur twice.
INSTANTIATE_TEST_SUITE_P(
    Notices, JexNoticeRender,
    ::testing::Values(JexNoticeCase{"JexNoticeFullest", "pt", fullestNotice, false},
                      JexNoticeCase{"JexNoticeFullest", "en", fullestNotice, false},
                      JexNoticeCase{"JexNoticeLong", "pt", longSample, false},
                      JexNoticeCase{"JexNoticeLong", "en", longSample, false},
                      JexNoticeCase{"JexNoticePrivate", "pt", longSample, true},
                      JexNoticeCase{"JexNoticePrivate", "en", longSample, true}),
    [](const auto &info) { return std::string(info.param.name) + info.param.language; });

} // namespace

#include "IslandViewRenderTest.moc"
