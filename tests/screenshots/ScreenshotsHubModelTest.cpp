#include "notch/InLanguage.h"
#include "screenshots/ScreenshotsHubModel.h"
#include "ScreenshotsRig.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

QStringList shotNames(int count)
{
    QStringList shots;
    for (int i = 0; i < count; ++i)
        shots << QStringLiteral("/p/Captura %1.png").arg(i, 2, 10, QLatin1Char('0'));
    return shots;
}

class ScreenshotsHubModelTest : public ::testing::Test
{
protected:
    ScreenshotsHubModelTest() { hub.setStore(rig.store.get()); }

    test::ScreenshotsRig rig;
    ScreenshotsHubModel hub;
};

struct ColumnCase
{
    double width;
    int columns;
};

class ScreenshotsHubColumnsTest : public ::testing::TestWithParam<ColumnCase>
{
};

TEST_P(ScreenshotsHubColumnsTest, ColumnsOfAtLeast210With14Between)
{
    EXPECT_EQ(ScreenshotsHubModel::columns(GetParam().width), GetParam().columns);
}

// The default window's column is 912 wide, the smallest window's 772.
INSTANTIATE_TEST_SUITE_P(Widths, ScreenshotsHubColumnsTest,
                         ::testing::Values(ColumnCase{912, 4}, ColumnCase{772, 3}, ColumnCase{882, 4},
                                           ColumnCase{881, 3}, ColumnCase{100, 1}));

TEST_F(ScreenshotsHubModelTest, TheBadgeCountsEveryListedShotNotTheMatches)
{
    const QStringList shots = shotNames(60);
    rig.query->gather(shots);
    rig.recognise(shots[7], QStringLiteral("reunião de quinta"));
    hub.setQuery(QStringLiteral("quinta"));
    EXPECT_EQ(hub.filtered(), QStringList{shots[7]});
    hub.setQuery(QStringLiteral("Captura 1"));
    EXPECT_EQ(hub.filtered().size(), 10);
    hub.setQuery(QStringLiteral("Captura 5"));
    hub.setQuery(QStringLiteral("Captura 59"));
    rig.recognise(shots[3], QStringLiteral("Captura 59 da tela"));
    rig.recognise(shots[4], QStringLiteral("e a captura 59 de novo"));
    EXPECT_EQ(hub.filtered(), (QStringList{shots[3], shots[4], shots[59]}));
    EXPECT_EQ(hub.count(), 60);
    EXPECT_EQ(hub.cards()->paths(), hub.filtered());
    EXPECT_TRUE(hub.showsGrid());
}

struct EmptyCase
{
    const char *name;
    QString query;
    QString symbol;
    QString title;
    QString line;
    bool clear;
};

void PrintTo(const EmptyCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScreenshotsHubEmptyTest : public ScreenshotsHubModelTest, public ::testing::WithParamInterface<EmptyCase>
{
};

TEST_P(ScreenshotsHubEmptyTest, TheEmptyStateFollowsTheQuery)
{
    const EmptyCase &c = GetParam();
    rig.query->gather(c.query.isEmpty() ? QStringList() : shotNames(3));
    hub.setQuery(c.query);
    EXPECT_FALSE(hub.showsGrid());
    EXPECT_EQ(hub.emptySymbol(), c.symbol);
    EXPECT_EQ(hub.emptyTitle(), c.title);
    EXPECT_EQ(hub.emptyLine(), c.line);
    EXPECT_EQ(hub.showsClear(), c.clear);
    if (c.clear) {
        hub.clearQuery();
        EXPECT_EQ(hub.query(), QString());
        EXPECT_TRUE(hub.showsGrid());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Queries, ScreenshotsHubEmptyTest,
    ::testing::Values(EmptyCase{"NoShots", QString(), QStringLiteral("camera.macro"),
                                QStringLiteral("A câmera está esperando o próximo momento."),
                                QStringLiteral("Quando fizer uma captura, ela ganha um lugar aqui."), false},
                      EmptyCase{"NothingMatching", QStringLiteral("  zz "), QStringLiteral("text.magnifyingglass"),
                                QStringLiteral("Nada com “  zz ”"),
                                QStringLiteral("Tente outro termo ou volte para todas as capturas."), true}),
    [](const ::testing::TestParamInfo<EmptyCase> &info) { return std::string(info.param.name); });

TEST_F(ScreenshotsHubModelTest, RecogniseAllShowsItsProgressUntilTheLastText)
{
    const QStringList shots = shotNames(10);
    rig.query->gather(shots);
    EXPECT_EQ(hub.indexLabel(), QStringLiteral("Indexar texto"));
    EXPECT_FALSE(hub.indexing());
    EXPECT_EQ(hub.progressText(), QString());

    QSignalSpy changes(&hub, &ScreenshotsHubModel::indexChanged);
    hub.indexAll();
    for (int i = 0; i < 3; ++i)
        rig.recognizer.complete(shots[i], QStringLiteral("texto"));
    EXPECT_FALSE(changes.isEmpty());
    EXPECT_TRUE(hub.indexing());
    EXPECT_EQ(hub.indexLabel(), QStringLiteral("Lendo imagens…"));
    EXPECT_EQ(hub.progressText(), QStringLiteral("Lendo texto das imagens… 3/10"));
    {
        const test::InLanguage english("en");
        EXPECT_EQ(hub.progressText(), QStringLiteral("Reading text from images… 3/10"));
    }

    for (int i = 3; i < 10; ++i)
        rig.recognizer.complete(shots[i], QString());
    EXPECT_FALSE(hub.indexing());
    EXPECT_EQ(hub.indexLabel(), QStringLiteral("Indexar texto"));
    EXPECT_EQ(hub.progressText(), QString());
}

TEST_F(ScreenshotsHubModelTest, AHubMadeDuringARunShowsItAtOnce)
{
    const QStringList shots = shotNames(4);
    rig.query->gather(shots);
    rig.store->indexAll();
    rig.recognizer.complete(shots[0], QStringLiteral("a"));

    ScreenshotsHubModel reopened;
    reopened.setStore(rig.store.get());
    EXPECT_TRUE(reopened.indexing());
    EXPECT_EQ(reopened.progressText(), QStringLiteral("Lendo texto das imagens… 1/4"));
}

TEST_F(ScreenshotsHubModelTest, TheSelectionStaysOnItsShotUntilThePaneCloses)
{
    const QStringList shots = shotNames(3);
    rig.query->gather(shots);
    hub.select(shots[1]);
    hub.setQuery(QStringLiteral("Captura 02"));
    EXPECT_EQ(hub.selected(), shots[1]);
    rig.query->update({shots[0]});
    EXPECT_EQ(hub.selected(), shots[1]);
    hub.closeDetail();
    EXPECT_EQ(hub.selected(), QString());
}

TEST_F(ScreenshotsHubModelTest, AppearingTakesThePreselectedShotOnlyWithNothingSelected)
{
    const QStringList shots = shotNames(3);
    rig.query->gather(shots);
    hub.setPreselect(shots[2]);
    hub.appear();
    EXPECT_EQ(hub.selected(), shots[2]);

    hub.select(shots[0]);
    hub.appear();
    EXPECT_EQ(hub.selected(), shots[0]);

    ScreenshotsHubModel plain;
    plain.setStore(rig.store.get());
    plain.appear();
    EXPECT_EQ(plain.selected(), QString());
}

TEST_F(ScreenshotsHubModelTest, AChangeAnimatesOnlyWhenTheNumberOfMatchesChanges)
{
    const QStringList shots = shotNames(12);
    rig.query->gather(shots);
    hub.setQuery(QStringLiteral("Captura 0"));
    EXPECT_TRUE(hub.animatesChange());
    hub.setQuery(QStringLiteral("Captura 1"));
    hub.setQuery(QStringLiteral("Captura 0"));
    EXPECT_TRUE(hub.animatesChange());
    rig.query->update(shotNames(11).mid(1) << QStringLiteral("/p/Captura 00b.png"));
    EXPECT_FALSE(hub.animatesChange());

    hub.setReduceMotion(true);
    hub.clearQuery();
    EXPECT_FALSE(hub.animatesChange());
}

} // namespace
