/*
 * Tests that drive the island's model and check what the tab bar, the content and the collapsed
 * view make of it. A test puts the rig's live activities, notices or settings into a state and
 * reads the resulting labels, sizes, springs and glows through view models joined to that one
 * island model. The player tests write helper reports as JSON lines into the fake runner, and time
 * passes when a test advances the manual scheduler. The last two tests stand apart from the rig
 * and check the spring conversion by simulating its steps.
 */
#include "QtPrinters.h"
#include "music/CollapsedNowPlayingModel.h"
#include "notch/InLanguage.h"
#include "notch/IslandContentModel.h"
#include "notch/IslandRig.h"
#include "notch/IslandTabBarModel.h"
#include "notch/IslandViewModel.h"
#include "ui/OnboardingStyle.h"
#include "ui/Spring.h"
#include "ui/Theme.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace rv;

using test::InLanguage;

// The rig is a base class, so it is fully built before the tab bar and the view, and they are
// destroyed before the model they point to. Inheriting it also lets a test name `model`, `agent`
// or `music` directly.
class IslandViewTest : public ::testing::Test, protected test::IslandRig
{
protected:
    IslandViewTest()
    {
        tabBar.setIsland(&model);
        view.setIsland(&model);
    }

    // Gives the tab bar's items without the separators. An item lacking the "separator" field
    // yields an invalid variant, which reads as false, so it counts as a tab.
    QVariantList tabs() const
    {
        QVariantList found;
        for (const QVariant &item : tabBar.items()) {
            if (!item.toMap().value(QStringLiteral("separator")).toBool())
                found.append(item);
        }
        return found;
    }

    // A change of the music player's state, as the now-playing helper writes it.
    void report(const QByteArray &payload) { runner.current->write(R"({"diff":true,"payload":)" + payload + "}\n"); }

    // Declared before the tab bar and the view, so the language is chosen by the time they are
    // constructed. Tests that check English set a second one in their own scope.
    InLanguage portuguese{"pt"};
    IslandTabBarModel tabBar;
    IslandViewModel view{scheduler};
};

TEST_F(IslandViewTest, TabBarHasFiveGroupsWithExactlyFourSeparators)
{
    // Each item becomes one word, a bar for a separator or the section's raw value for a tab, so a
    // single string comparison covers order, grouping and completeness.
    const QVariantList items = tabBar.items();
    QStringList layout;
    for (const QVariant &item : items) {
        const QVariantMap fields = item.toMap();
        layout.append(fields.value(QStringLiteral("separator")).toBool()
                          ? QStringLiteral("|")
                          : islandSection::rawValue(IslandSection(fields.value(QStringLiteral("section")).toInt())));
    }
    EXPECT_EQ(layout.join(QLatin1Char(' ')),
              QStringLiteral("home | pelda clipboard notes screenshots | search | music focus | ports"));
    EXPECT_EQ(layout.count(QStringLiteral("|")), 4);
}

TEST_F(IslandViewTest, OnlyTheSelectedTabShowsItsTitleAndEveryTabIsNamedByIt)
{
    tabBar.select(int(IslandSection::Notes));
    EXPECT_EQ(model.section(), IslandSection::Notes);
    // Counting the titled tabs matters because the checks inside the branch would pass unnoticed
    // if no tab showed its title.
    int titled = 0;
    for (const QVariant &tab : tabs()) {
        const QVariantMap fields = tab.toMap();
        const auto section = IslandSection(fields.value(QStringLiteral("section")).toInt());
        EXPECT_EQ(fields.value(QStringLiteral("title")).toString(), islandSection::title(section));
        if (fields.value(QStringLiteral("showsTitle")).toBool()) {
            ++titled;
            EXPECT_EQ(section, IslandSection::Notes);
            EXPECT_EQ(fields.value(QStringLiteral("foreground")).value<QColor>(), QColor(Qt::white));
        }
    }
    // The groups hold 1 + 4 + 1 + 2 + 1 tabs, nine in all once the separators are filtered out.
    EXPECT_EQ(tabs().size(), 9);
    EXPECT_EQ(titled, 1);
}

TEST_F(IslandViewTest, PinningAddsTheCollapseControlAndCollapsingWithItUnpins)
{
    model.setExpanded(true);
    EXPECT_FALSE(tabBar.property("showsCollapse").toBool());
    EXPECT_EQ(tabBar.pinSymbol(), QStringLiteral("pin"));

    tabBar.togglePin();
    EXPECT_TRUE(model.pinned());
    EXPECT_TRUE(tabBar.property("showsCollapse").toBool());
    EXPECT_EQ(tabBar.pinSymbol(), QStringLiteral("pin.fill"));
    EXPECT_EQ(tabBar.pinLabel(), QStringLiteral("Soltar a ilha"));
    EXPECT_EQ(tabBar.pinValue(), QStringLiteral("Ativado"));
    EXPECT_EQ(tabBar.pinColor(), OnboardingStyle::lilac());

    tabBar.collapse();
    EXPECT_FALSE(model.expanded());
    EXPECT_FALSE(model.pinned());
    // Opening the island again shows that the pin itself was cleared, and that the control was not
    // merely absent while the island was closed.
    model.setExpanded(true);
    EXPECT_FALSE(tabBar.property("showsCollapse").toBool());
    EXPECT_EQ(tabBar.pinLabel(), QStringLiteral("Manter aberta"));
    EXPECT_EQ(tabBar.pinValue(), QStringLiteral("Desativado"));
}

TEST_F(IslandViewTest, SettingsButtonOpensSettingsOnlyWhenTheOpenerIsSet)
{
    // The first press comes while no opener is installed and must pass without effect. The final
    // count of 1 therefore belongs to the second press alone.
    tabBar.openSettings();
    int opened = 0;
    model.onOpenSettings = [&opened] { ++opened; };
    tabBar.openSettings();
    EXPECT_EQ(opened, 1);
}

TEST_F(IslandViewTest, ScreenshotsSectionHoldsItsStoreOncePerAppearance)
{
    model.setSection(IslandSection::Screenshots);
    // Held by pointer so that the test can destroy the content at a chosen moment, which has to
    // release the screenshots just as leaving the section does.
    auto content = std::make_unique<IslandContentModel>();
    content->setIsland(&model);
    EXPECT_EQ(content->section(), QStringLiteral("screenshots"));
    EXPECT_EQ(screenshotQuery.starts, 1);

    model.setSection(IslandSection::Ports);
    EXPECT_EQ(screenshotQuery.stops, 1);
    // Moving between two other sections must not stop the query again: a stop answers an earlier
    // start, so the count stays at 1.
    model.setSection(IslandSection::Focus);
    EXPECT_EQ(screenshotQuery.stops, 1);
    model.setSection(IslandSection::Screenshots);
    EXPECT_EQ(screenshotQuery.starts, 2);

    // The expanded content goes away when the island collapses.
    content.reset();
    EXPECT_EQ(screenshotQuery.stops, 2);
    EXPECT_EQ(screenshotQuery.starts, 2);
}

TEST_F(IslandViewTest, ContentOpensTheNotesWindowOnlyThroughAnInstalledOpener)
{
    model.setSection(IslandSection::Notes);
    IslandContentModel content;
    content.setIsland(&model);
    EXPECT_EQ(content.notes(), &model.notesStore());
    // Without an opener a card and the open-all button do nothing.
    content.openNotes(QString());

    QList<std::optional<QUuid>> asked;
    model.onOpenNotes = [&asked](std::optional<QUuid> note) { asked.append(note); };
    const QUuid note = QUuid::createUuid();
    // The id arrives as text, here in upper case and without braces, and must still parse to the
    // same note. An empty string asks for the window with no particular note, which reaches the
    // opener as nullopt.
    content.openNotes(note.toString(QUuid::WithoutBraces).toUpper());
    content.openNotes(QString());
    EXPECT_EQ(asked, (QList<std::optional<QUuid>>{note, std::nullopt}));
    EXPECT_EQ(model.section(), IslandSection::Notes);
}

TEST_F(IslandViewTest, ContentOffersThePortsModelToItsSection)
{
    model.setSection(IslandSection::Ports);
    IslandContentModel content;
    content.setIsland(&model);
    EXPECT_EQ(content.section(), QStringLiteral("ports"));
    // Compares addresses, so the section must be given the rig's own model and not another one in
    // an equal state.
    EXPECT_EQ(content.ports(), &ports);
}

TEST_F(IslandViewTest, MutedMicrophoneWithCameraIsNamedInBothLanguages)
{
    startCall(true, true);
    EXPECT_EQ(view.accessibilityLabel(), QStringLiteral("microfone mudo, câmera em uso"));
    InLanguage english("en");
    // The same view is asked again after the language changes, with no change to the call in
    // between, so a label kept from the first reading would fail here.
    EXPECT_EQ(view.accessibilityLabel(), QStringLiteral("microphone muted, camera in use"));
}

TEST_F(IslandViewTest, CallLabelNamesTheApplicationUsingTheMicrophone)
{
    startCall();
    EXPECT_EQ(view.accessibilityLabel(), QStringLiteral("Meet está usando seu microfone"));
}

TEST_F(IslandViewTest, OpenIslandKeepsItsPortugueseLabelInEnglish)
{
    model.setExpanded(true);
    EXPECT_EQ(view.accessibilityLabel(), QStringLiteral("Ilha Tesmar Pelda, aberta"));
    InLanguage english("en");
    EXPECT_EQ(view.accessibilityLabel(), QStringLiteral("Ilha Tesmar Pelda, aberta"));
}

TEST_F(IslandViewTest, NoticeTextAndJexNoticeNameTheCollapsedIsland)
{
    // The steps go up in precedence: the bare name when nothing is active, then the notice's text,
    // then a neutral sentence that hides that text in discreet mode, and finally a toast, which
    // wins over the notice still waiting.
    EXPECT_EQ(view.accessibilityLabel(), QStringLiteral("Tesmar Pelda"));
    showNotice();
    EXPECT_EQ(view.accessibilityLabel(), QStringLiteral("Jex: Lia respondeu o contrato"));
    model.setDiscreet(true);
    EXPECT_EQ(view.accessibilityLabel(), QStringLiteral("Jex tem um aviso"));
    model.flash(IslandToast{QStringLiteral("doc.on.clipboard"), QStringLiteral("Copiado"), Qt::cyan, {}, {}});
    EXPECT_EQ(view.accessibilityLabel(), QStringLiteral("Copiado"));
}

TEST_F(IslandViewTest, TapExpandsExceptOverTheJexCard)
{
    showNotice();
    EXPECT_TRUE(view.showsAgentCard());
    EXPECT_EQ(view.bottomRadius(), 22);
    // While the card is shown a tap must leave the island closed. Discreet mode replaces the card
    // with the small pill, whose radius is 12, and the same tap then opens the island.
    view.tap();
    EXPECT_FALSE(model.expanded());

    model.setDiscreet(true);
    EXPECT_EQ(view.bottomRadius(), 12);
    view.tap();
    EXPECT_TRUE(model.expanded());
    EXPECT_EQ(view.bottomRadius(), 22);
    EXPECT_EQ(view.collapsedView(), QString());
}

// One row of sizes in points with the header height expected from them: the largest of 37, the
// collapsed height and the top inset. Heights of 20 and 30 give 37, while 50 and 44 give 50.
struct HeaderCase
{
    double collapsedHeight;
    double topInset;
    double headerHeight;
};

class JexNoticeHeader : public IslandViewTest, public ::testing::WithParamInterface<HeaderCase>
{
};

// The notice's header is level with the notch, never lower than the menu bar's 37 points.
TEST_P(JexNoticeHeader, IsTheLargestOf37TheCollapsedHeightAndTheTopInset)
{
    const HeaderCase &c = GetParam();
    QSignalSpy changes(&view, &IslandViewModel::changed);
    model.setCollapsedSize(QSizeF(200, c.collapsedHeight));
    model.setTopInset(c.topInset);
    EXPECT_EQ(view.headerHeight(), c.headerHeight);
    // At least one signal, not an exact number: the rig starts at a height of 32 and an inset of
    // 37, so some rows change just the inset and others change both values.
    EXPECT_GE(changes.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, JexNoticeHeader,
                         ::testing::Values(HeaderCase{32, 0, 37}, HeaderCase{32, 44, 44}, HeaderCase{50, 44, 50},
                                           HeaderCase{20, 30, 37}));

TEST_F(IslandViewTest, OpenHomeShowsTheHomeTabInTheOpenedIsland)
{
    model.setSection(IslandSection::Ports);
    view.openHome();
    EXPECT_EQ(model.section(), IslandSection::Home);
    EXPECT_TRUE(model.expanded());
}

TEST_F(IslandViewTest, PickerNamesOnlyTheShownActivityAndAPickThatEndsIsDropped)
{
    // Music starts first, yet the call is expected at the head of the list and on the pill, so the
    // order comes from the kind of activity and not from when it began.
    playMusic();
    startCall();
    QVariantList entries = view.pickerEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries.at(0).toMap().value(QStringLiteral("selected")).toBool());
    EXPECT_EQ(view.collapsedView(), QStringLiteral("call"));

    view.pick(int(LiveKind::Music));
    entries = view.pickerEntries();
    EXPECT_TRUE(entries.at(1).toMap().value(QStringLiteral("selected")).toBool());
    EXPECT_EQ(entries.at(1).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Música"));
    EXPECT_EQ(view.collapsedView(), QStringLiteral("music"));

    showNotice();
    view.pick(int(LiveKind::Agent));
    // Picking the notice replaced the earlier pick of music. When the notice goes, the island
    // returns to its own choice, the call, and does not fall back to that older pick.
    agent.dismissCurrent();
    EXPECT_EQ(model.liveFocusKind(), std::nullopt) << "the pick left the active list";
    EXPECT_EQ(view.collapsedView(), QStringLiteral("call"));
}

// What happens to music picked over an imminent meeting, one step a letter: 'c' a click on the
// pill's play/pause, 'p' the player reports playing, 's' it reports paused, '=' it reports only a
// new position.
struct PlayPauseCase
{
    // Becomes the last part of the test's name, where the test framework accepts letters, digits
    // and underscores.
    const char *name;
    const char *steps;
};

class MusicPickThroughPlayPause : public IslandViewTest, public ::testing::WithParamInterface<PlayPauseCase>
{
};

// The music stays picked and shown while the player has yet to answer, so the meeting's "Entrar"
// never comes under the pointer; once the player plays, the user's pause is over.
TEST_P(MusicPickThroughPlayPause, KeepsTheMusicPickedAndShown)
{
    agenda.loadPreviewImminent();
    // The stream has to be started before the first report, because reports are written to the
    // runner's current helper process.
    music.startStream();
    // A report without "diff" gives the whole state. The later ones from `report` carry "diff" and
    // name just the fields that changed, so title and duration stay as set here.
    runner.current->write(R"({"payload":{"title":"Song","playing":true,"elapsedTime":10,"duration":214}})" "\n");
    CollapsedNowPlayingModel pill(scheduler);
    pill.setMusic(&music);
    view.pick(int(LiveKind::Music));
    // Asserted before the steps run: the meeting ranks ahead of the music, so the music is on the
    // pill because of the pick alone.
    ASSERT_EQ(model.liveStates(), (QList<LiveKind>{LiveKind::Agenda, LiveKind::Music}));
    ASSERT_EQ(view.collapsedView(), QStringLiteral("music"));

    const std::string steps = GetParam().steps;
    for (size_t step = 0; step < steps.size(); ++step) {
        switch (steps[step]) {
        case 'c':
            pill.playPause();
            break;
        case 'p':
            report(R"({"playing":true})");
            break;
        case 's':
            report(R"({"playing":false})");
            break;
        default:
            // The step number goes into the position so that repeated reports differ: in "csc=="
            // the last two say 23 and 24.
            report(R"({"elapsedTime":)" + QByteArray::number(20 + step) + "}");
        }
        // The steps taken so far, such as "csc", are added to a failure's message to show which
        // step lost the music.
        const std::string after = steps.substr(0, step + 1);
        EXPECT_EQ(model.liveFocusKind(), LiveKind::Music) << after;
        EXPECT_EQ(model.visibleLiveKind(), LiveKind::Music) << after;
        EXPECT_EQ(view.collapsedView(), QStringLiteral("music")) << after;
    }
    // Each click must send exactly one command, so "cscp" leaves two one-shot runs and "c=s"
    // leaves one. Reports from the player must send none.
    EXPECT_EQ(runner.oneShots.size(), qsizetype(std::count(steps.begin(), steps.end(), 'c')));
    // In these cases the user's pause is over just when the last step is a playing report. A
    // second click is not enough: "csc==" ends still paused because the player never confirmed.
    EXPECT_EQ(music.userPaused(), steps.back() != 'p');
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MusicPickThroughPlayPause,
    ::testing::Values(PlayPauseCase{"PauseThenPlay", "cscp"},
                      // The player never takes up the play: still paused, still the user's pause.
                      PlayPauseCase{"PlayUnanswered", "csc=="},
                      // A report sent before the player carried out the pause still says it plays.
                      PlayPauseCase{"PauseAfterALateReport", "c=s"}),
    [](const ::testing::TestParamInfo<PlayPauseCase> &info) { return std::string(info.param.name); });

struct PlayerEndCase
{
    const char *name;
    // One complete JSON report without its line end, which the test appends as it writes.
    QByteArray report;
};

// The test framework finds this by argument-dependent lookup, so it must stay in the struct's
// namespace. Without it the case would be printed as raw bytes, including the byte array's
// pointer.
void PrintTo(const PlayerEndCase &endCase, std::ostream *out)
{
    *out << endCase.name;
}

class MusicPickAfterTheUsersPause : public IslandViewTest, public ::testing::WithParamInterface<PlayerEndCase>
{
};

// Music picked over an imminent meeting and paused from the pill stays while its player holds it
// paused; once that player stops, or quits and the helper follows another, paused player, the
// music leaves the live activities, its pick is dropped and the meeting shows.
TEST_P(MusicPickAfterTheUsersPause, EndsWhenThePlayerStopsOrQuits)
{
    agenda.loadPreviewImminent();
    music.startStream();
    runner.current->write(
        R"({"payload":{"title":"Song","player":"org.mpris.MediaPlayer2.a","playing":true,"stopped":false,"duration":214}})"
        "\n");
    CollapsedNowPlayingModel pill(scheduler);
    pill.setMusic(&music);
    view.pick(int(LiveKind::Music));
    // The click comes before the player's own paused report, which makes this the user's pause and
    // keeps the music among the live activities until the report under test arrives.
    pill.playPause();
    report(R"({"playing":false,"playbackRate":0})");
    ASSERT_EQ(view.collapsedView(), QStringLiteral("music"));
    ASSERT_EQ(model.liveFocusKind(), LiveKind::Music);

    runner.current->write(GetParam().report + "\n");

    EXPECT_EQ(model.liveStates(), QList<LiveKind>{LiveKind::Agenda});
    EXPECT_FALSE(model.liveFocusKind()) << "the pick stays on music";
    EXPECT_EQ(view.collapsedView(), QStringLiteral("agenda"));
    // Leaving the live activities is not the same as losing the media: a stopped or paused player
    // can still be shown in its tab.
    EXPECT_TRUE(music.hasMedia()) << "the music tab still shows the player";
}

// The first case is a diff, so the same player keeps its title and only turns stopped. The second
// is a whole state that replaces player a with player b, which was never paused from the pill.
INSTANTIATE_TEST_SUITE_P(
    Players, MusicPickAfterTheUsersPause,
    ::testing::Values(
        PlayerEndCase{"Stops", R"({"diff":true,"payload":{"stopped":true}})"},
        PlayerEndCase{"QuitsBesideAPausedPlayer",
                      R"({"payload":{"title":"Other","player":"org.mpris.MediaPlayer2.b","playing":false,"stopped":false}})"}),
    [](const ::testing::TestParamInfo<PlayerEndCase> &info) { return std::string(info.param.name); });

TEST_F(IslandViewTest, RimMeterFollowsFocusWithTheBrandColoursAndNeverANotice)
{
    focus.start();
    EXPECT_TRUE(view.showsMeter());
    EXPECT_EQ(view.meterColors(), (QVariantList{Theme::violet(), Theme::cyan()}));
    // One minute of a 25-minute phase is 60 / 1500, a progress of 0.04.
    scheduler.advance(60);
    EXPECT_NEAR(view.meterProgress(), 60.0 / (25 * 60), 1e-9);

    // The focus phase is still running here, so the meter is hidden by the toast and not by the
    // end of its activity.
    model.flash(IslandToast{QStringLiteral("doc.on.clipboard"), QStringLiteral("Copiado"), Qt::cyan, {}, {}});
    EXPECT_FALSE(view.showsMeter());
}

// Past the outline the glow lies on black unless a compositor blends it with the desktop.
TEST_F(IslandViewTest, RimMetersGlowReachesPastTheOutlineOnlyWithACompositor)
{
    focus.start();
    EXPECT_TRUE(view.meterGlowsOutside());
    QSignalSpy changes(&view, &IslandViewModel::changed);

    model.setCompositing(false);
    EXPECT_FALSE(view.meterGlowsOutside());
    // The exact counts require one signal for each switch, so the view redraws the glow at once
    // and without repeats.
    EXPECT_EQ(changes.size(), 1);

    model.setCompositing(true);
    EXPECT_TRUE(view.meterGlowsOutside());
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(IslandViewTest, ImportantJexNoticeTakesThePillAndGlowsLilac)
{
    startCall();
    showNotice();
    // The user's pick is on the call, so the new notice has to override an explicit choice and not
    // just the default order.
    model.setLiveFocusKind(LiveKind::Call);
    PeldaJexAnnouncement notice = *agent.current();
    // The copy keeps the current notice's content and gets a fresh id, which makes it a separate
    // notice for the inbox.
    notice.id = QUuid::createUuid();
    agent.accept(notice);
    EXPECT_EQ(model.liveFocusKind(), LiveKind::Agent);
    EXPECT_EQ(view.bloomToken(), 1);
    EXPECT_EQ(view.bloomTint(), OnboardingStyle::lilac());
}

TEST_F(IslandViewTest, FinishedFocusPhaseGlowsInTheAccentButNotWithReduceMotion)
{
    focus.start();
    // One second past the 25 minutes, so the phase has ended and its glow has been triggered.
    scheduler.advance(25 * 60 + 1);
    EXPECT_EQ(view.bloomToken(), 1);
    EXPECT_EQ(view.bloomTint(), Theme::accent());

    view.setReduceMotion(true);
    // With reduced motion a request for a glow must leave the token alone. Views can tell a new
    // glow by the token changing, so an unchanged 1 means nothing plays.
    view.triggerBloom(QColor());
    EXPECT_EQ(view.bloomToken(), 1);
}

TEST_F(IslandViewTest, EachChangeBringsItsOwnSpring)
{
    model.setHovering(true);
    EXPECT_EQ(view.spring().response, IslandViewModel::hoverSpring.response);
    model.setExpanded(true);
    EXPECT_EQ(view.spring().response, IslandViewModel::expandSpring.response);
    model.setSection(IslandSection::Ports);
    EXPECT_EQ(view.spring().response, IslandViewModel::sectionSpring.response);
    // The stiffness handed to the animation must be the converted form of the spring currently
    // chosen, not one left from an earlier change.
    EXPECT_DOUBLE_EQ(view.springStiffness(), springs::animationParameters(IslandViewModel::sectionSpring).spring);
}

TEST_F(IslandViewTest, NewSizeReachesTheViewWithTheSpringOfItsChange)
{
    playMusic();
    // Lets the resize caused by the music go out before the handler is connected, so that it
    // cannot be mistaken for the one caused by hovering.
    QCoreApplication::processEvents();
    // Stays empty unless a resize is announced, and records the spring at that very moment. The
    // spring must already be in place then, since an animation started by the new size would
    // otherwise run with the old one.
    std::optional<double> responseAtResize;
    QObject::connect(&view, &IslandViewModel::sizeChanged, &view, [&] { responseAtResize = view.spring().response; });
    model.setHovering(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(responseAtResize);
    EXPECT_EQ(*responseAtResize, IslandViewModel::hoverSpring.response);
    EXPECT_EQ(view.size(), QSizeF(408, 37));
}

// Runs Qt Quick's spring step (every 16 ms: v += spring·d − damping·v, x += v·0.016) from 0 to 1
// and gives the times at which the value crosses 1 going up.
QList<double> upwardCrossings(Spring spring, double seconds)
{
    const SpringAnimationParameters parameters = springs::animationParameters(spring);
    double value = 0;
    double velocity = 0;
    QList<double> crossings;
    // The time is computed from the whole step number, so rounding errors do not add up. A span of
    // 3 seconds at 0.016 gives 187 steps.
    for (int step = 1; step * springs::animationStep <= seconds; ++step) {
        const double before = value;
        // The velocity is updated first and the value then moves by the new velocity. Swapping the
        // two lines would give a different motion from the one being modelled.
        velocity += parameters.spring * (1 - value) - parameters.damping * velocity;
        value += velocity * springs::animationStep;
        // Testing both sides of the step counts a rise through 1 once, including a landing exactly
        // on it, and ignores the way back down.
        if (before < 1 && value >= 1)
            crossings.append(step * springs::animationStep);
    }
    return crossings;
}

TEST(SpringTest, UndampedSpringSwingsOncePerResponse)
{
    const QList<double> crossings = upwardCrossings({0.5, 0}, 3);
    ASSERT_GE(crossings.size(), 3);
    // The first crossing comes after a part of a swing, so the period is measured between two
    // later ones. Crossings fall on whole steps of 0.016 seconds, which is why the tolerance is
    // nearly two steps.
    EXPECT_NEAR(crossings.at(2) - crossings.at(1), 0.5, 0.03);
}

TEST(SpringTest, CriticallyDampedSpringNeverOvershoots)
{
    // A spring that approaches 1 from below gives no crossing in 5 seconds. The second check
    // guards the first: a spring that does bounce must be detected, or an empty list would prove
    // nothing.
    EXPECT_TRUE(upwardCrossings({0.55, 1}, 5).isEmpty());
    EXPECT_FALSE(upwardCrossings(IslandViewModel::expandSpring, 5).isEmpty()) << "0.62 bounces";
}

} // namespace
