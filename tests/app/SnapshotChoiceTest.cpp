#include "app/LockMusicTest.h"
#include "app/SnapshotChoice.h"
#include "notes/NoteItem.h"
#include "whatsnew/WhatsNewViewModel.h"

#include "support/ManualScheduler.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace rv;
using snapshotChoice::Scene;

struct SceneCase
{
    const char *name;
    const char *mode;
    Scene scene;
};

class SnapshotSceneChoice : public testing::TestWithParam<SceneCase>
{
};

TEST_P(SnapshotSceneChoice, ComparesTheModeExactly)
{
    EXPECT_EQ(snapshotChoice::scene(QString::fromUtf8(GetParam().mode)), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SnapshotSceneChoice,
    testing::Values(SceneCase{"DockUsage", "dockusage", Scene::DockUsage},
                    SceneCase{"Probe", "lockmusic-probe", Scene::LockMusicProbe},
                    SceneCase{"LockMusic", "lockmusic", Scene::LockMusic},
                    SceneCase{"Companion", "companion", Scene::Companion},
                    SceneCase{"Onboard", "onboard", Scene::Onboard}, SceneCase{"Notes", "notes", Scene::Notes},
                    SceneCase{"Clipboard", "clipboard", Scene::Clipboard},
                    SceneCase{"WhatsNew", "whatsnew", Scene::WhatsNew},
                    SceneCase{"Settings", "settings", Scene::Settings},
                    SceneCase{"Screenshots", "screenshots", Scene::Screenshots},
                    SceneCase{"CapitalNotesIsTheIsland", "Notes", Scene::Island},
                    SceneCase{"ProbeWithASpaceIsTheIsland", "lockmusic-probe ", Scene::Island},
                    SceneCase{"EmptyIsTheIsland", "empty", Scene::Island},
                    SceneCase{"HeroIsTheIsland", "hero", Scene::Island}, SceneCase{"NoneIsTheIsland", "", Scene::Island}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SnapshotSceneSize, IsTheWindowsOwnForEveryViewScene)
{
    EXPECT_EQ(snapshotChoice::sceneSize(Scene::Companion), QSize(280, 220));
    EXPECT_EQ(snapshotChoice::sceneSize(Scene::LockMusic), QSize(504, 248));
    EXPECT_EQ(snapshotChoice::sceneSize(Scene::WhatsNew), QSize(680, 720));
    EXPECT_EQ(snapshotChoice::sceneSize(Scene::LockMusicProbe), std::nullopt);
}

struct DelayCase
{
    const char *name;
    QByteArray text;
    double seconds;
};

class SnapshotPngDelay : public testing::TestWithParam<DelayCase>
{
};

TEST_P(SnapshotPngDelay, ReadsTheWholeTextAsADecimalNumberElseWaitsTheDefault)
{
    EXPECT_DOUBLE_EQ(snapshotChoice::pngDelay(GetParam().text), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SnapshotPngDelay,
    testing::Values(DelayCase{"Zero", "0", 0}, DelayCase{"Fraction", "1.5", 1.5}, DelayCase{"Exponent", "2e-1", 0.2},
                    DelayCase{"Letters", "abc", 0.6}, DelayCase{"Empty", "", 0.6},
                    DelayCase{"LeadingSpace", " 1", 0.6}, DelayCase{"TrailingText", "1s", 0.6},
                    DelayCase{"Hexadecimal", "0x1p3", 0.6}, DelayCase{"Negative", "-1", 0.6},
                    DelayCase{"Infinite", "inf", 0.6}, DelayCase{"NotANumber", "nan", 0.6}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SnapshotPerformance, IsHelloUnlessAPerformanceIsNamedExactly)
{
    EXPECT_EQ(snapshotChoice::performance(QStringLiteral("dance")), CompanionPerformance::Dance);
    EXPECT_EQ(snapshotChoice::performance(QStringLiteral("rest")), CompanionPerformance::Rest);
    EXPECT_EQ(snapshotChoice::performance(QStringLiteral("jump")), CompanionPerformance::Hello);
    EXPECT_EQ(snapshotChoice::performance(QStringLiteral("Dance")), CompanionPerformance::Hello);
}

TEST(SnapshotWhatsNew, TakesTheAskedVersionThenTheProgramsThenTheSampleOne)
{
    EXPECT_EQ(snapshotChoice::whatsNewVersion(QStringLiteral("9.9.9"), QStringLiteral("1.0.0")), QStringLiteral("9.9.9"));
    EXPECT_EQ(snapshotChoice::whatsNewVersion(QString(), QStringLiteral("1.0.0")), QString());
    EXPECT_EQ(snapshotChoice::whatsNewVersion(std::nullopt, QStringLiteral("1.0.0")), QStringLiteral("1.0.0"));
    EXPECT_EQ(snapshotChoice::whatsNewVersion(std::nullopt, QString()), QStringLiteral("0.3.0"));
}

TEST(SnapshotWhatsNew, AVersionWithoutNotesShowsTheSampleNotesUnderThatVersion)
{
    const WhatsNewNotes notes = snapshotChoice::whatsNewNotes(QStringLiteral("9.9.9"), QStringLiteral(":/RodudoVirer/resources"));
    EXPECT_EQ(notes, (WhatsNewNotes{QStringLiteral("Novidades"), {QStringLiteral("Exemplo de novidade.")}, std::nullopt,
                                    std::nullopt}));
    test::ManualScheduler scheduler;
    const WhatsNewViewModel view([&] { return notes; }, QStringLiteral("9.9.9"), true, scheduler);
    EXPECT_EQ(view.title(), QStringLiteral("Novidades"));
    EXPECT_EQ(view.pillText(), QStringLiteral("v9.9.9"));
}

TEST(SnapshotWhatsNew, AVersionWithNotesShowsThem)
{
    const QString root = QStringLiteral(":/RodudoVirer/resources");
    EXPECT_EQ(snapshotChoice::whatsNewNotes(QStringLiteral("1.0.0"), root),
              WhatsNewNotes::load(QStringLiteral("1.0.0"), root).value());
}

TEST(SnapshotOpen, SelectsTheFirstItemOnlyWhenAskedAndThereIsOne)
{
    NoteItem first;
    first.id = QUuid::createUuid();
    NoteItem second;
    second.id = QUuid::createUuid();
    EXPECT_EQ(snapshotChoice::firstNote(true, {first, second}), first.id);
    EXPECT_EQ(snapshotChoice::firstNote(true, {}), std::nullopt);
    EXPECT_EQ(snapshotChoice::firstNote(false, {first}), std::nullopt);

    EXPECT_EQ(snapshotChoice::firstShot(true, {QStringLiteral("/a.png"), QStringLiteral("/b.png")}), QStringLiteral("/a.png"));
    EXPECT_EQ(snapshotChoice::firstShot(true, {}), QString());
    EXPECT_EQ(snapshotChoice::firstShot(false, {QStringLiteral("/a.png")}), QString());
}

TEST(LockMusicTestMode, WritesItsTwoLinesAroundItsLengthAndEnds)
{
    test::ManualScheduler scheduler;
    int finished = 0;
    LockMusicTest trial(scheduler, 5, [&] { ++finished; });

    testing::internal::CaptureStderr();
    trial.start();
    scheduler.advance(4.9);
    const std::string started = testing::internal::GetCapturedStderr();
    EXPECT_EQ(started, "[lock-music-test] ready for 5 seconds; lock and unlock manually\n");
    EXPECT_EQ(finished, 0);

    testing::internal::CaptureStderr();
    scheduler.advance(0.1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[lock-music-test] finished; reader and panel stopped\n");
    EXPECT_EQ(finished, 1);
}

} // namespace
