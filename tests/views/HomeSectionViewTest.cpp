/*
 * Opens the island on its home tab and checks what is shown, where it lies and what clicks do to
 * the models. The fixture swaps in a fake camera and writes a calendar file; a test may then start
 * music or a call, calls openHome, and finds controls by their object names. Changes that take
 * time are waited for before they are checked. The tests that look mainly at texts run in
 * Portuguese and in English.
 */
#include "camera/CameraEngine.h"
#include "camera/FakeCamera.h"
#include "home/HomeMood.h"
#include "infra/AppPaths.h"
#include "infra/SetAsideRecord.h"
#include "infra/UserDefaults.h"
#include "l10n/L10n.h"
#include "notch/InLanguage.h"
#include "ui/SetAsideNotice.h"
#include "views/IslandViewRender.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using namespace rv;
using namespace rv::test;

// The island opened on its home tab, over sample models.
class HomeTab : public IslandViewRender
{
protected:
    HomeTab()
    {
        // The factory is static and so shared by the whole process. It adds an empty list before
        // making each camera, which gives every camera a record of its own.
        CameraEngine::setBackendFactory([this] {
            cameraCalls.append(QStringList());
            return std::make_unique<FakeCamera>(true, cameraCalls.last());
        });
        // A meeting with a link later today; the tab reads the calendar folder when it comes.
        folder.write(QStringLiteral("Calendars/work.ics"),
                     "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                     "DTSTART:" + scheduler.wallNow().date().toString(u"yyyyMMdd").toLatin1()
                         + "T150000Z\r\nDURATION:PT30M\r\nSUMMARY:Stage 0 review\r\n"
                           "LOCATION:https://meet.google.com/abc-defg-hij\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }
    // The factory captures this, so it must be cleared before the fixture is gone; otherwise a
    // later camera would be recorded in a dead object.
    ~HomeTab() override { CameraEngine::setBackendFactory({}); }

    // The home tab in the open island, at rest.
    bool openHome()
    {
        // The section is chosen before the island expands, so it opens straight onto the home tab
        // instead of switching while open.
        model.setSection(IslandSection::Home);
        model.setExpanded(true);
        // Waits up to ten seconds for the tab to be visible and the island to be at rest.
        // settled() is not run when that wait fails, so a false result comes back at once.
        return QTest::qWaitFor([this] { return visibleItem(*view, madeFrom("HomeSection")) && atRest(); }, 10000)
               && settled();
    }

    // Gives null when no visible item has the name. The tests rely on this in two ways: to make
    // sure a control is there, and to see that one has gone.
    QQuickItem *control(const QString &objectName) const { return visibleItem(*view, named(objectName)); }

    // The starts and stops all the cameras were asked for, in order.
    QStringList cameraUse() const
    {
        // Joins the lists camera by camera, in the order the cameras were made. With [start, stop]
        // for the first and [start] for the second, the result is start, stop, start.
        QStringList all;
        for (const QStringList &calls : cameraCalls)
            all += calls;
        return all;
    }

    // One entry for each camera made, so its size also tells how many there were.
    QList<QStringList> cameraCalls;
};

// The language is a member, so it is in place before the test body opens the tab and stays until
// the fixture is torn down.
class HomeTabRender : public HomeTab, public ::testing::WithParamInterface<const char *>
{
protected:
    InLanguage language{GetParam()};
};

// A run that found its preferences damaged, before the island is built.
struct DamagedPreferences
{
    DamagedPreferences()
    {
        // Opening a file for writing does not create its folder, so the folder is made first.
        QDir().mkpath(QFileInfo(paths::preferencesFile()).absolutePath());
        QFile file(paths::preferencesFile());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Cut off in the middle of the word true and without a closing brace, so it cannot be
        // parsed as JSON.
        file.write("{\"rodudovirer.didOnboard\": tru");
        file.close();
        // The shared preferences may already have been read by an earlier test, so they are loaded
        // again to meet the damaged file.
        UserDefaults::reloadStandard();
    }
};

// Base classes are built in the order they are listed, so the file is damaged before the island
// fixture starts. With the two swapped, the island would be built over good preferences.
class HomeTabAfterDamagedPreferences : public DamagedPreferences, public HomeTabRender
{
};

TEST_P(HomeTabAfterDamagedPreferences, TellsWhereTheyWereKeptUntilPutAway)
{
    ASSERT_TRUE(openHome());
    QQuickItem *banner = control(QStringLiteral("setAsideBanner"));
    ASSERT_TRUE(banner);
    keepShot(window, "HomeTabDamagedPreferences");
    // The damaged file must still exist as a copy with this suffix, and the banner has to name
    // that same path.
    const QString copy = paths::preferencesFile() + QStringLiteral(".unreadable");
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_TRUE(textShowing(SetAsideNotice::textFor({copy})));
    EXPECT_TRUE(sceneRect(findItem(*view, QStringLiteral("section"))).contains(sceneRect(banner)));

    click(banner);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !control(QStringLiteral("setAsideBanner")); }));
    // The banner going away is not enough: the record of the set-aside file must be cleared as
    // well, or the notice would still be pending.
    EXPECT_TRUE(setAsideRecord::pending(setAsideRecord::storeName<UserDefaults>()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeTabAfterDamagedPreferences, ::testing::Values("pt", "en"));

// "Focar" in the system font, the running time in it too with its digits in steady cells.
TEST_F(HomeTab, TheFocusPillKeepsTheSystemFontWithSteadyDigits)
{
    ASSERT_TRUE(openHome());
    // The same label is held across the start of the timer, so the test also expects the pill to
    // change its text in place and not to build another item.
    QQuickItem *label = control(QStringLiteral("focusText"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->property("text").toString(), L10n::t(QStringLiteral("Focar")));
    // Compares the families alone, so the size and weight passed here play no part in the result.
    EXPECT_EQ(label->property("font").value<QFont>().family(), Theme::font(11, QFont::DemiBold).family());
    EXPECT_TRUE(textShowing(L10n::t(QStringLiteral("Focar"))));

    focus.start();
    // Waits for the text to leave "Focar" first and for the drawing to settle next, so that the
    // label and the timer are compared at rest.
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->property("text").toString() != L10n::t(QStringLiteral("Focar")); }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(label->property("text").toString(), focus.label());
    EXPECT_TRUE(digitsInCells(*label));
}

TEST_P(HomeTabRender, ShowsTheGreetingAndTheFourTilesInsideTheTab)
{
    // The music starts before the tab opens, which is why the greeting is expected in the music
    // mood.
    playMusic();
    ASSERT_TRUE(openHome());
    // The calendar folder is read when the tab comes, so the meeting may appear later than the
    // rest and has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([this] { return textShowing(QStringLiteral("Stage 0 review")) != nullptr; }));
    ASSERT_TRUE(settled());
    keepShot(window, "HomeTab");
    EXPECT_TRUE(textShowing(homeMood::greeting(HomeMood::Music)));
    EXPECT_TRUE(textShowing(QStringLiteral("Águas de Março")));
    EXPECT_TRUE(textShowing(L10n::t(QStringLiteral("Focar"))));
    EXPECT_TRUE(textShowing(islandSection::title(IslandSection::Clipboard)));
    EXPECT_TRUE(textShowing(L10n::t(QStringLiteral("Abrir câmera"))));
    const QQuickItem *section = findItem(*view, QStringLiteral("section"));
    // Comparing rectangles in scene coordinates catches a tile that is present but runs over the
    // edge of the tab. The name goes into the message, since the loop would otherwise hide which
    // control failed.
    for (const char *name : {"homeMascot", "focusPill", "searchPill", "shortcut-focus", "mirrorDisc", "join"}) {
        const QQuickItem *item = control(QString::fromLatin1(name));
        ASSERT_TRUE(item) << name;
        EXPECT_TRUE(sceneRect(section).contains(sceneRect(item))) << name;
    }
}

TEST_P(HomeTabRender, ALiveMutedCallTurnsTheTabRose)
{
    startCall(true);
    ASSERT_TRUE(openHome());
    keepShot(window, "HomeTabMutedCall");
    EXPECT_TRUE(textShowing(homeMood::greeting(HomeMood::Muted)));
    QQuickItem *mute = control(QStringLiteral("mirrorMute"));
    ASSERT_TRUE(mute);
    // The accessible name tells what a press will do, not the present state: a muted call offers
    // to turn the microphone on.
    EXPECT_EQ(accessibleName(*mute), L10n::t(QStringLiteral("Ativar microfone")));
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeTabRender, ::testing::Values("pt", "en"));

// The test's name suffix, the control to click and the tab it should lead to.
struct KeyCase
{
    const char *name;
    const char *objectName;
    IslandSection section;
};

class HomeTabKeys : public HomeTab, public ::testing::WithParamInterface<KeyCase>
{
};

// None of the cases lead to Home, where openHome leaves the island, so a click that does nothing
// cannot pass. The section is checked right after the click, without a wait.
TEST_P(HomeTabKeys, EachSwitchesTheTab)
{
    ASSERT_TRUE(openHome());
    QQuickItem *key = control(QString::fromLatin1(GetParam().objectName));
    ASSERT_TRUE(key);
    click(key);
    EXPECT_EQ(model.section(), GetParam().section);
}

// The last argument turns each case's name into the end of the test name, such as
// EachSwitchesTheTab/Notes. GoogleTest wants these names unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Keys, HomeTabKeys,
                         ::testing::Values(KeyCase{"Notes", "shortcut-notes", IslandSection::Notes},
                                           KeyCase{"Clipboard", "shortcut-clipboard", IslandSection::Clipboard},
                                           KeyCase{"Pelda", "shortcut-pelda", IslandSection::Pelda},
                                           KeyCase{"Focus", "shortcut-focus", IslandSection::Focus},
                                           KeyCase{"SearchPill", "searchPill", IslandSection::Search}),
                         [](const auto &info) { return std::string(info.param.name); });

// Unlike the focus shortcut, which leads to the focus tab, the pill starts the timer and leaves
// the home tab open.
TEST_F(HomeTab, TheFocusPillStartsTheTimer)
{
    ASSERT_TRUE(openHome());
    click(control(QStringLiteral("focusPill")));
    EXPECT_TRUE(focus.running());
    EXPECT_EQ(model.section(), IslandSection::Home);
}

TEST_F(HomeTab, TheMirrorRunsTheCameraOnlyWhileItsTileIsShown)
{
    ASSERT_TRUE(openHome());
    // Opening the tab must not make a camera; that waits for the click on the disc.
    EXPECT_TRUE(cameraCalls.isEmpty());
    click(control(QStringLiteral("mirrorDisc")));
    EXPECT_TRUE(model.mirrorOn());
    ASSERT_TRUE(QTest::qWaitFor([this] { return cameraUse() == QStringList{QStringLiteral("start")}; }));
    ASSERT_TRUE(settled());
    keepShot(window, "HomeTabMirror");
    EXPECT_TRUE(textShowing(L10n::t(QStringLiteral("Câmera"))));

    // Another tab takes the preview down; the flag stays for the way back.
    model.setSection(IslandSection::Notes);
    // Waits for the count first and compares the words afterwards, so a wrong call shows up in the
    // failure message instead of as a mere timeout.
    ASSERT_TRUE(QTest::qWaitFor([this] { return cameraUse().size() == 2; }));
    EXPECT_EQ(cameraUse(), (QStringList{QStringLiteral("start"), QStringLiteral("stop")}));
    EXPECT_TRUE(model.mirrorOn());
    model.setSection(IslandSection::Home);
    ASSERT_TRUE(QTest::qWaitFor([this] { return cameraUse().size() == 3; }));
    EXPECT_EQ(cameraUse().last(), QStringLiteral("start"));
    // Coming back made a second camera instead of starting the first again: the records are now
    // [start, stop] and [start].
    EXPECT_EQ(cameraCalls.size(), 2);

    // Collapsing ends the mirror and releases the camera.
    model.setExpanded(false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return cameraUse().size() == 4; }));
    EXPECT_EQ(cameraUse().last(), QStringLiteral("stop"));
    EXPECT_FALSE(model.mirrorOn());
}

// Two installed players without icons of their own: each tells its name under its button and,
// as the join button does, in a tooltip when the pointer rests on it.
TEST_F(HomeTab, LaunchersAndTheJoinButtonSayWhatTheyOpen)
{
    // The expected names below are Portuguese literals, so the language is fixed and not left to
    // the machine.
    const InLanguage portuguese("pt");
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    ASSERT_TRUE(QDir().mkpath(applications));
    // The desktop entries are written before the tab opens, so the launchers can find them. Their
    // icon name matches nothing, which is what makes the buttons fall back on a name.
    for (const char *id : {"rhythmbox", "spotify"}) {
        QFile entry(applications + QLatin1Char('/') + QLatin1String(id) + QStringLiteral(".desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write(QByteArray("[Desktop Entry]\nType=Application\nName=") + id + "\nExec=true\nIcon=no-such-icon\n");
    }
    ASSERT_TRUE(openHome());
    ASSERT_TRUE(QTest::qWaitFor([this] { return control(QStringLiteral("launcher-rhythmbox")) && control(QStringLiteral("join")); }));
    ASSERT_TRUE(settled());
    QStringList names;
    for (QQuickItem *item : shown(window.contentItem(), "QQuickText")) {
        if (item->objectName() == QLatin1String("launcherName"))
            names << item->property("text").toString();
    }
    // The entry's own name is rhythmbox, yet the button reads "Música", so the text does not come
    // from the desktop file. The comparison also fixes the order of the two.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Música"), QStringLiteral("Spotify")}));
    keepShot(window, "HomeTabLaunchers");

    // The join button belongs to the meeting that the fixture wrote, and its tip is checked in the
    // same way as those of the launchers.
    for (const auto &[button, tip] : {std::pair{"launcher-rhythmbox", "Música"}, std::pair{"launcher-spotify", "Spotify"},
                                      std::pair{"join", "Entrar"}}) {
        SCOPED_TRACE(button);
        QQuickItem *item = control(QString::fromLatin1(button));
        ASSERT_TRUE(item);
        QTest::mouseMove(&window, sceneRect(item).center().toPoint());
        ASSERT_TRUE(QTest::qWaitFor([&] { return drawn.popups.size() == 1 && textShowing(QString::fromUtf8(tip)); }));
        EXPECT_TRUE(sceneRect(island()).contains(drawn.popups.constFirst()));
        // The pointer is moved away and the popup awaited to close before the next button, since
        // the wait above expects exactly one popup.
        QTest::mouseMove(&window, QPoint(2, 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return drawn.popups.isEmpty(); }));
    }
}

} // namespace
