/*
 * Checks when a launch opens the release notes and which version it leaves in the preferences.
 * Each case seeds the stored version, runs maybeShowWhatsNew() through launch() with substitute
 * callbacks for loading and showing, and checks whether the notes were shown, how often they were
 * looked up and what is stored. A second launch over the same preferences then checks that nothing
 * opens again.
 */
#include "infra/UserDefaults.h"
#include "support/TempFolder.h"
#include "whatsnew/WhatsNewController.h"

#include <gtest/gtest.h>
#include <optional>

using namespace rv;

namespace {

struct LaunchCase
{
    // Becomes part of the test's name, so it must be unique and hold only ASCII letters, digits
    // and underscores.
    const char *name;
    // The version stored by an earlier launch; none when nothing is stored.
    const char *stored;
    const char *running;
    bool notesPresent;
    bool justOnboarded;
    bool shows;
    // The stored version afterwards; none when nothing is stored.
    const char *storedAfter;
};

class WhatsNewAtLaunch : public ::testing::TestWithParam<LaunchCase>
{
protected:
    // One launch of `running` over the preferences; true when the window opened.
    bool launch(const LaunchCase &launch, const char *running, bool justOnboarded)
    {
        bool shown = false;
        maybeShowWhatsNew(
            defaults, justOnboarded, QString::fromLatin1(running),
            [&]() -> std::optional<WhatsNewNotes> {
                // Counted before the outcome is known, so a lookup that finds nothing counts as
                // well.
                ++notesLoads;
                if (!launch.notesPresent)
                    return std::nullopt;
                return WhatsNewNotes{QStringLiteral("Notas de %1").arg(QLatin1String(running)), {}, {}, {}};
            },
            [&](const WhatsNewNotes &notes) {
                // The title carries the running version, which shows that the notes just loaded
                // are the ones passed on to be shown.
                EXPECT_EQ(notes.title, QStringLiteral("Notas de %1").arg(QLatin1String(running)));
                shown = true;
            });
        return shown;
    }

    QJsonValue stored() const { return defaults.value(QString::fromLatin1(WhatsNewController::lastVersionKey)); }

    // Declared before `defaults`, whose path comes from it. Members are destroyed in reverse
    // order, so the preferences go before their folder.
    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("preferences.json"))};
    int notesLoads = 0;
};

TEST_P(WhatsNewAtLaunch, ShowsTheNotesOnceForEachVersionThatHasThem)
{
    const LaunchCase &launchCase = GetParam();
    if (launchCase.stored)
        defaults.setValue(QString::fromLatin1(WhatsNewController::lastVersionKey), QString::fromLatin1(launchCase.stored));
    // Compares the text; `==` on these pointers would compare addresses. The null test comes first
    // because a case may have nothing stored.
    const bool alreadySeen = launchCase.stored && qstrcmp(launchCase.stored, launchCase.running) == 0;

    EXPECT_EQ(launch(launchCase, launchCase.running, launchCase.justOnboarded), launchCase.shows);
    // Reads as (alreadySeen || justOnboarded) ? 0 : 1. Missing notes still cost one lookup, so
    // "VersionWithoutNotes" expects 1.
    EXPECT_EQ(notesLoads, alreadySeen || launchCase.justOnboarded ? 0 : 1);
    if (launchCase.storedAfter)
        EXPECT_EQ(stored(), QJsonValue(QString::fromLatin1(launchCase.storedAfter)));
    else
        EXPECT_TRUE(stored().isUndefined());

    // The next ordinary launch of the same version shows nothing; only a version whose notes are
    // still missing is looked up again.
    const bool recorded = launchCase.storedAfter && qstrcmp(launchCase.storedAfter, launchCase.running) == 0;
    notesLoads = 0;
    // The flag is false here whatever the case says, so after "IntroductionJustFinished" it is the
    // stored "1.4.0" that keeps the notes closed, not the flag.
    EXPECT_FALSE(launch(launchCase, launchCase.running, false));
    // "NewerVersion" has stored "1.4.0" by now and expects no lookup. "VersionWithoutNotes" still
    // holds "1.3.0" while running "1.4.0", so it expects one.
    EXPECT_EQ(notesLoads, recorded ? 0 : 1);
}

// Any difference from the stored version counts, not only a higher number: going from 1.4.0 to
// 1.3.0 shows the notes and stores "1.3.0". Finishing the introduction stores the running version
// without showing or loading anything, while missing notes leave the stored value as it was.
INSTANTIATE_TEST_SUITE_P(
    Launches, WhatsNewAtLaunch,
    ::testing::Values(
        LaunchCase{"NewerVersion", "1.3.0", "1.4.0", true, false, true, "1.4.0"},
        LaunchCase{"OlderVersion", "1.4.0", "1.3.0", true, false, true, "1.3.0"},
        LaunchCase{"NothingStoredYet", nullptr, "1.4.0", true, false, true, "1.4.0"},
        LaunchCase{"VersionWithoutNotes", "1.3.0", "1.4.0", false, false, false, "1.3.0"},
        LaunchCase{"NothingStoredAndNoNotes", nullptr, "1.4.0", false, false, false, nullptr},
        LaunchCase{"SameVersion", "1.4.0", "1.4.0", true, false, false, "1.4.0"},
        LaunchCase{"IntroductionJustFinished", nullptr, "1.4.0", true, true, false, "1.4.0"},
        LaunchCase{"IntroductionFinishedOverAnOlderVersion", "1.3.0", "1.4.0", true, true, false, "1.4.0"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
