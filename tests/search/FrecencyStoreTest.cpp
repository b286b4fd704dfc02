/*
 * Checks how uses of documents are counted, faded with time, saved and loaded again. The fixture
 * gives the store a temporary folder and a writer that keeps the bytes in memory, so a test can
 * inspect a save while the file on disk is left alone. Tests about loading put frecency.json in
 * place themselves, before the first score or record. The last test passes an empty writer instead
 * and reads the real file back.
 */
#include "search/FrecencyStore.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace rv;

namespace {

constexpr double day = 86400.0;
// A half is exact in binary, so the saved value can be compared for equality after its trip
// through JSON.
constexpr double t0 = 1767225600.5; // 2026-01-01, with a fraction

class FrecencyStoreTest : public ::testing::Test
{
protected:
    FrecencyStore::Options options()
    {
        // The writer captures this, so a store must not outlive the fixture; the stores here are
        // locals of the test bodies.
        return {folder.file(QStringLiteral("Search")), [this](const QString &path, const QByteArray &bytes) {
                    ++writes;
                    lastPath = path;
                    lastBytes = bytes;
                }};
    }

    // What the last save handed to the writer.
    QJsonObject saved() const
    {
        // Fails as well when nothing was saved, because lastPath is then still empty.
        EXPECT_EQ(lastPath, folder.file(QStringLiteral("Search/frecency.json")));
        return QJsonDocument::fromJson(lastBytes).object();
    }

    test::TempFolder folder;
    int writes = 0;
    QString lastPath;
    QByteArray lastBytes;
};

TEST_F(FrecencyStoreTest, TheFirstUseWritesOneEntry)
{
    FrecencyStore store(options());
    // The constructor makes the folder, before there is anything to save.
    EXPECT_TRUE(folder.exists(QStringLiteral("Search")));
    store.record(QStringLiteral("clip-ABC"), t0);
    EXPECT_EQ(saved(), (QJsonObject{{QStringLiteral("clip-ABC"),
                                     QJsonObject{{QStringLiteral("count"), 1}, {QStringLiteral("last"), t0}}}}));
    EXPECT_TRUE(lastBytes.contains("\"count\":1"));

    store.record(QStringLiteral("clip-ABC"), t0 + 60);
    EXPECT_EQ(saved().value(QStringLiteral("clip-ABC")).toObject(),
              (QJsonObject{{QStringLiteral("count"), 2}, {QStringLiteral("last"), t0 + 60}}));
    EXPECT_EQ(writes, 2);
}

struct DecayCase
{
    const char *name;
    double age; // seconds since the last use
    double factor;
};

class FrecencyDecayTest : public ::testing::TestWithParam<DecayCase>
{
};

TEST_P(FrecencyDecayTest, AUseFadesOverFourteenDays)
{
    const FrecencyStore::Entry entry{3, t0};
    // The factors are rounded to four places; the count of 3 triples that error to at most
    // 0.00015, within the tolerance.
    EXPECT_NEAR(FrecencyStore::score(entry, t0 + GetParam().age), 3 * GetParam().factor, 3e-4);
}

// The factor is e^(-age / 14 days): 7 days give e^-0.5 = 0.6065 and 14 days e^-1 = 0.3679. Two
// days in the future would give about 1.15 by the same formula, so a negative age has to count as
// zero.
INSTANTIATE_TEST_SUITE_P(Ages, FrecencyDecayTest,
                         ::testing::Values(DecayCase{"JustUsed", 0, 1.0}, DecayCase{"SevenDays", 7 * day, 0.6065},
                                           DecayCase{"FourteenDays", 14 * day, 0.3679},
                                           DecayCase{"LastUseInTheFuture", -2 * day, 1.0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FrecencyStoreTest, AnUnknownIdScoresNothing)
{
    FrecencyStore store(options());
    EXPECT_EQ(store.score(QStringLiteral("note-X"), t0), 0.0);
}

TEST_F(FrecencyStoreTest, TheFiveHundredFirstIdLeavesTheFourHundredBest)
{
    FrecencyStore store(options());
    // Ids used longer ago score lower; the newest is recorded last.
    for (int i = 0; i < 501; ++i)
        store.record(QStringLiteral("pelda-%1").arg(i), t0 + i * 60.0);
    // Every count is 1, so age alone decides. Going over 500 cuts straight down to 400: the 101
    // oldest, 0 to 100, go at once.
    const QJsonObject file = saved();
    EXPECT_EQ(file.size(), 400);
    EXPECT_FALSE(file.contains(QStringLiteral("pelda-100")));
    EXPECT_TRUE(file.contains(QStringLiteral("pelda-101")));
    EXPECT_TRUE(file.contains(QStringLiteral("pelda-500")));
}

TEST_F(FrecencyStoreTest, TheFileIsReadOnceOnFirstUse)
{
    folder.write(QStringLiteral("Search/frecency.json"), R"({"note-A":{"count":4,"last":1767225600.5}})");
    FrecencyStore store(options());
    // Replaced after construction, so a score of 9 rather than 4 shows that the constructor has
    // not read the file yet. With last equal to t0 nothing fades and the score is the bare count.
    folder.write(QStringLiteral("Search/frecency.json"), R"({"note-A":{"count":9,"last":1767225600.5}})");
    EXPECT_DOUBLE_EQ(store.score(QStringLiteral("note-A"), t0), 9.0);
    folder.write(QStringLiteral("Search/frecency.json"), "{}");
    EXPECT_DOUBLE_EQ(store.score(QStringLiteral("note-A"), t0), 9.0);
}

TEST_F(FrecencyStoreTest, ADamagedFileIsSetAsideAndStartedAfresh)
{
    // note-B has no last, and one bad entry spoils the whole file: note-A goes with it, as the
    // saved keys show.
    const QByteArray damaged = R"({"note-A":{"count":4,"last":1},"note-B":{"count":2}})";
    folder.write(QStringLiteral("Search/frecency.json"), damaged);
    FrecencyStore store(options());
    EXPECT_EQ(store.score(QStringLiteral("note-A"), t0), 0.0);
    store.record(QStringLiteral("clip-C"), t0);
    EXPECT_EQ(saved().keys(), QStringList{QStringLiteral("clip-C")});
    EXPECT_EQ(folder.read(QStringLiteral("Search/frecency.json.damaged")), damaged);
}

TEST_F(FrecencyStoreTest, AFileThatCannotBeOpenedIsNeverWrittenOver)
{
    // Even the superuser cannot open a folder as a file.
    QDir().mkpath(folder.file(QStringLiteral("Search/frecency.json")));
    FrecencyStore store(options());
    store.record(QStringLiteral("clip-C"), t0);
    EXPECT_DOUBLE_EQ(store.score(QStringLiteral("clip-C"), t0), 1.0);
    // The use counts in memory, but saving could destroy entries that were there and could not be
    // read.
    EXPECT_EQ(writes, 0);
}

TEST_F(FrecencyStoreTest, DecodingWantsAnIntegerCountAndANumericLast)
{
    EXPECT_TRUE(FrecencyStore::decode(R"({"a":{"count":2,"last":1.5,"extra":true}})"));
    EXPECT_FALSE(FrecencyStore::decode(R"({"a":{"count":2.5,"last":1.5}})"));
    EXPECT_FALSE(FrecencyStore::decode(R"({"a":{"count":"2","last":1.5}})"));
    // A whole number, yet far outside the range of an integer type, so being whole is not enough.
    EXPECT_FALSE(FrecencyStore::decode(R"({"a":{"count":1e300,"last":1.5}})"));
    EXPECT_FALSE(FrecencyStore::decode(R"({"a":{"count":-1e300,"last":1.5}})"));
    EXPECT_FALSE(FrecencyStore::decode(R"({"a":{"count":2,"last":"1.5"}})"));
    EXPECT_FALSE(FrecencyStore::decode(R"([1])"));
}

TEST_F(FrecencyStoreTest, HeadlessItKeepsUsesInMemoryOnly)
{
    folder.write(QStringLiteral("Search/frecency.json"), R"({"note-A":{"count":4,"last":1767225600.5}})");
    qputenv("TESMAR_PELDA_SNAPSHOT", "1");
    FrecencyStore store(options());
    // Cleared before the first use, so the choice must fall in the constructor. Left set, it would
    // reach later tests in the same process.
    qunsetenv("TESMAR_PELDA_SNAPSHOT");
    EXPECT_EQ(store.score(QStringLiteral("note-A"), t0), 0.0);
    store.record(QStringLiteral("note-B"), t0);
    EXPECT_DOUBLE_EQ(store.score(QStringLiteral("note-B"), t0), 1.0);
    EXPECT_EQ(writes, 0);
}

TEST_F(FrecencyStoreTest, TheRunningWriterLeavesTheLastUseOnDisk)
{
    {
        // The inner scope destroys the store before the file is read, so the write has to be
        // finished when the destructor returns.
        FrecencyStore store({folder.file(QStringLiteral("Search")), {}});
        for (int i = 1; i <= 20; ++i)
            store.record(QStringLiteral("clip-A"), t0 + i);
    }
    const QJsonObject file = QJsonDocument::fromJson(folder.read(QStringLiteral("Search/frecency.json"))).object();
    EXPECT_EQ(file.value(QStringLiteral("clip-A")).toObject().value(QStringLiteral("count")).toInt(), 20);
}

} // namespace
