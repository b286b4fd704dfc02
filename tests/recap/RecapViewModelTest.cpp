#include "recap/RecapViewModel.h"

#include "notch/InLanguage.h"
#include "recap/RecapRig.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

QString text(const std::optional<QString> &line)
{
    return line.value_or(QStringLiteral("<none>"));
}

class RecapViewModelTest : public ::testing::Test, protected test::RecapRig
{
protected:
    RecapViewModel recap{{clipboard, pelda, store, focus}, pasteboard};
};

TEST_F(RecapViewModelTest, NothingStoredGivesTheFirstUseCardZeroTilesAndASummaryOfZeros)
{
    test::InLanguage portuguese("pt");
    EXPECT_FALSE(recap.loaded());
    recap.load();
    ASSERT_TRUE(recap.loaded());
    EXPECT_TRUE(recap.sparse());
    EXPECT_EQ(recap.coverage(), QString());
    EXPECT_EQ(recap.siteHost(), QString());
    const QVariantList tiles = recap.tiles();
    ASSERT_EQ(tiles.size(), 4);
    for (const QVariant &tile : tiles) {
        EXPECT_EQ(tile.toMap().value(QStringLiteral("value")).toString(), QStringLiteral("0"));
        EXPECT_EQ(tile.toMap().value(QStringLiteral("detail")).toString(), QString());
    }
    EXPECT_EQ(RecapViewModel::summary(*recap.stats()), QStringLiteral("Meu Pelda até agora: 0 clips, 0 na prateleira, 0 notas."));
}

TEST_F(RecapViewModelTest, CopyingWritesTheSummaryAsTheProgramsOwnWriteUntilThePageIsShownAgain)
{
    test::InLanguage english("en");
    recap.load();
    recap.copy();
    EXPECT_EQ(pasteboard.text().value_or(QString()), QStringLiteral("My Pelda so far: 0 clips, 0 shelved, 0 notes."));
    EXPECT_EQ(clipboard.lastSelfWriteChangeCount(), pasteboard.changeCount());
    EXPECT_TRUE(recap.copied());

    recap.load();
    EXPECT_FALSE(recap.copied());
}

// The page opened while the notes still load: its figures count them once they arrive.
TEST_F(RecapViewModelTest, FiguresTakenBeforeTheNotesArriveCountThemOnceTheyDo)
{
    note(QStringLiteral("uma nota"));
    test::HeldLoad load;
    const std::unique_ptr<NotesStore> opened = storeWithHeldLoad(load);
    RecapViewModel early{{clipboard, pelda, *opened, focus}, pasteboard};
    early.load();
    ASSERT_TRUE(early.loaded());
    EXPECT_EQ(early.stats()->notes, 0);
    QSignalSpy changed(&early, &RecapViewModel::statsChanged);

    load.arrive();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(early.stats()->notes, 1);
}

TEST_F(RecapViewModelTest, LoadingTakesTheFiguresOfTheStoresAsTheyAreNow)
{
    recap.load();
    clipboard.record(QStringLiteral("https://tesmar.app/a"));
    note(QStringLiteral("uma nota"));
    EXPECT_EQ(recap.stats()->clips, 0);
    recap.load();
    EXPECT_EQ(recap.stats()->clips, 1);
    EXPECT_EQ(recap.stats()->notes, 1);
}

struct FocusCase
{
    const char *name;
    qint64 seconds;
    qint64 days;
    const char *tile;
    const char *summaryEnd;
    const char *breakdown;
};

class RecapFocusTest : public ::testing::TestWithParam<FocusCase>
{
};

TEST_P(RecapFocusTest, MinutesRoundDownAndOneDayIsSingularOnlyInTheTile)
{
    test::InLanguage portuguese("pt");
    const FocusCase &c = GetParam();
    RecapStats stats;
    stats.focusSeconds = c.seconds;
    stats.focusActiveDays = c.days;
    stats.focusSessions = c.days;
    EXPECT_EQ(RecapViewModel::tilesOf(stats).at(3).toMap().value(QStringLiteral("value")).toString(),
              QString::fromUtf8(c.tile));
    EXPECT_TRUE(RecapViewModel::summary(stats).endsWith(QString::fromUtf8(c.summaryEnd)))
        << qPrintable(RecapViewModel::summary(stats));
    EXPECT_EQ(text(RecapViewModel::focusSub(stats)), QString::fromUtf8(c.breakdown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecapFocusTest,
    ::testing::Values(FocusCase{"None", 0, 0, "0", "0 notas.", "<none>"},
                      FocusCase{"FiftyNineSeconds", 59, 1, "0", "0 notas.", "1 sessões · 1 dia"},
                      FocusCase{"OneMinuteOneDay", 60, 1, "1", ", 1 min de foco em 1 dias.", "1 sessões · 1 dia"},
                      FocusCase{"TwoDays", 3599, 2, "59", ", 59 min de foco em 2 dias.", "2 sessões · 2 dias"}),
    [](const auto &info) { return std::string(info.param.name); });

struct LineCase
{
    const char *name;
    RecapStats stats;
    const char *clips;
    const char *pelda;
};

RecapStats stats(std::function<void(RecapStats &)> fill)
{
    RecapStats made;
    fill(made);
    return made;
}

class RecapLinesTest : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(RecapLinesTest, BreakdownsNameOnlyWhatThereIs)
{
    test::InLanguage portuguese("pt");
    const LineCase &c = GetParam();
    EXPECT_EQ(text(RecapViewModel::clipSub(c.stats)), QString::fromUtf8(c.clips));
    EXPECT_EQ(text(RecapViewModel::peldaSub(c.stats)), QString::fromUtf8(c.pelda));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecapLinesTest,
    ::testing::Values(
        LineCase{"TextsOnly", stats([](RecapStats &s) { s.clips = 3; s.clipTexts = 3; }), "<none>", "<none>"},
        LineCase{"EveryKind", stats([](RecapStats &s) { s.clipLinks = 1; s.clipColors = 2; s.clipImages = 1234; }),
                 "1 links · 2 cores · 1234 imgs", "<none>"},
        LineCase{"OneStack", stats([](RecapStats &s) { s.peldaItems = 2; s.peldaBytes = 1500; s.stacks = 1; }),
                 "<none>", "1.5 kB · 1 pilha"},
        LineCase{"TwoStacks", stats([](RecapStats &s) { s.peldaItems = 2; s.peldaBytes = 1500; s.stacks = 2; }),
                 "<none>", "1.5 kB · 2 pilhas"},
        LineCase{"NoStack", stats([](RecapStats &s) { s.peldaItems = 1; s.peldaBytes = 999; }), "<none>", "999 bytes"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RecapCoverage, TheFirstDateReadsDayFirstInPortugueseAndMonthFirstInEnglish)
{
    RecapStats stats;
    EXPECT_FALSE(RecapViewModel::coverageText(stats));
    stats.coverageFirst = QDateTime(QDate(2026, 5, 1), QTime(12, 0));
    {
        test::InLanguage portuguese("pt");
        EXPECT_EQ(text(RecapViewModel::coverageText(stats)), QStringLiteral("Registros desde 1 de mai."));
    }
    test::InLanguage english("en");
    EXPECT_EQ(text(RecapViewModel::coverageText(stats)), QStringLiteral("Records since May 1"));
}

TEST(RecapSite, AHostMetTwiceShowsUnlessTheFiguresAreSparse)
{
    RecapStats stats;
    stats.topHost = QStringLiteral("tesmar.app");
    stats.topHostCount = 1;
    stats.sparse = false;
    EXPECT_EQ(RecapViewModel::shownHost(stats), QString());
    stats.topHostCount = 2;
    EXPECT_EQ(RecapViewModel::shownHost(stats), QStringLiteral("tesmar.app"));
    stats.sparse = true;
    EXPECT_EQ(RecapViewModel::shownHost(stats), QString());
}

} // namespace
