#include "automation/AutomationStore.h"
#include "infra/SerialFileWriter.h"
#include "infra/UserDefaults.h"
#include "screenshots/OcrCache.h"
#include "screenshots/ScreenshotsStore.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"
#include "FakeScreenshots.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// Seconds since 1970 given to every picture file, so cache entries can be placed exactly.
constexpr double pictureTime = 1767225600.0; // 2026-01-01 00:00:00 UTC

class ScreenshotsStoreTest : public ::testing::Test
{
protected:
    ScreenshotsStoreTest() { makeStore(); }

    void makeStore()
    {
        store.reset();
        auto fakeQuery = std::make_unique<test::FakeScreenshotQuery>();
        query = fakeQuery.get();
        ScreenshotsStore::Options options;
        options.baseOverride = folder.file(QStringLiteral("Screenshots"));
        options.writeFile = [this](const QString &path, const QByteArray &bytes) {
            ++writes;
            SerialFileWriter::writeNow(path, bytes);
        };
        store = std::make_unique<ScreenshotsStore>(std::move(fakeQuery), recognizer, scheduler, options);
        store->setAutomation(&automation);
    }

    // An empty picture file in the Pictures folder with its modification time set.
    QString picture(const QString &name, double mtime = pictureTime)
    {
        const QString path = folder.file(QStringLiteral("Pictures/") + name);
        folder.write(QStringLiteral("Pictures/") + name, "png");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(qint64(mtime * 1000), Qt::UTC),
                                     QFileDevice::FileModificationTime));
        return path;
    }

    QStringList pictures(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << picture(QStringLiteral("Screenshot %1.png").arg(i, 3, 10, QLatin1Char('0')));
        return paths;
    }

    void writeCache(const OcrCacheMap &cache) { folder.write(QStringLiteral("Screenshots/ocr-cache.json"), OcrCache::encode(cache)); }

    OcrCacheMap savedCache() const
    {
        return OcrCache::decode(folder.read(QStringLiteral("Screenshots/ocr-cache.json"))).value_or(OcrCacheMap());
    }

    test::TempFolder folder;
    test::ManualScheduler scheduler;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    AutomationStore automation{defaults};
    test::FakeTextRecognizer recognizer;
    test::FakeScreenshotQuery *query = nullptr;
    std::unique_ptr<ScreenshotsStore> store;
    int writes = 0;
};

TEST_F(ScreenshotsStoreTest, TheQueryRunsWhileAnyHolderHoldsTheStore)
{
    store->open();
    store->open();
    EXPECT_EQ(query->starts, 1);
    store->close();
    EXPECT_TRUE(query->running);
    EXPECT_EQ(writes, 0);
    store->close();
    EXPECT_FALSE(query->running);
    EXPECT_EQ(query->stops, 1);
    EXPECT_EQ(writes, 1);

    // An unbalanced close stays at no holders and saves again; the next open starts again.
    store->close();
    EXPECT_EQ(writes, 2);
    store->open();
    EXPECT_EQ(query->starts, 2);
}

TEST_F(ScreenshotsStoreTest, ListsTheFirstSixtyResultsInTheQueryOrder)
{
    QStringList results;
    for (int i = 0; i < 75; ++i)
        results << QStringLiteral("/pictures/Screenshot %1.png").arg(i);
    store->open();
    QSignalSpy changed(store.get(), &ScreenshotsStore::shotsChanged);
    query->gather(results);
    EXPECT_EQ(store->shots(), results.mid(0, 60));
    EXPECT_EQ(changed.count(), 1);

    query->update(results);
    EXPECT_EQ(changed.count(), 1);
    query->update({});
    EXPECT_TRUE(store->shots().isEmpty());
}

struct CacheAgeCase
{
    const char *name;
    double offset; // entry mtime minus the file's
    bool used;
};

class ScreenshotsCacheAgeTest : public ScreenshotsStoreTest, public ::testing::WithParamInterface<CacheAgeCase>
{
};

TEST_P(ScreenshotsCacheAgeTest, AnEntryCountsWhileWithinOneSecondOfTheFile)
{
    const QString shot = picture(QStringLiteral("Screenshot a.png"));
    writeCache({{shot, {pictureTime + GetParam().offset, QStringLiteral("cached")}}});
    store->open();
    query->gather({shot});
    store->ensureOCR(shot);
    if (GetParam().used) {
        EXPECT_EQ(store->text(shot), QStringLiteral("cached"));
        EXPECT_TRUE(recognizer.requests.isEmpty());
    } else {
        EXPECT_EQ(store->text(shot), std::nullopt);
        ASSERT_EQ(recognizer.requests, QStringList{shot});
        recognizer.complete(shot, QStringLiteral("fresh"));
        scheduler.advance(ScreenshotsStore::persistDelay);
        EXPECT_EQ(savedCache().value(shot), (OcrCacheEntry{pictureTime, QStringLiteral("fresh")}));
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, ScreenshotsCacheAgeTest,
                         ::testing::Values(CacheAgeCase{"Same", 0.0, true}, CacheAgeCase{"SixTenthsLater", 0.6, true},
                                           CacheAgeCase{"SixTenthsEarlier", -0.6, true},
                                           CacheAgeCase{"OneSecondLater", 1.0, false},
                                           CacheAgeCase{"OneSecondEarlier", -1.0, false},
                                           CacheAgeCase{"TwoSeconds", 2.0, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ScreenshotsStoreTest, TheSaveKeepsTheFiveHundredNewestEntries)
{
    const QStringList shots = pictures(501);
    OcrCacheMap cache;
    for (int i = 0; i < 500; ++i)
        cache.insert(shots[i], {1000.0 + i, QStringLiteral("text %1").arg(i)});
    writeCache(cache);
    store->open();
    store->close();
    EXPECT_EQ(savedCache(), cache);

    store->open();
    store->ensureOCR(shots[500]);
    recognizer.complete(shots[500], QStringLiteral("newest"));
    store->close();
    const OcrCacheMap saved = savedCache();
    EXPECT_EQ(saved.size(), 500);
    EXPECT_FALSE(saved.contains(shots[0]));
    EXPECT_TRUE(saved.contains(shots[1]));
    EXPECT_EQ(saved.value(shots[500]).text, QStringLiteral("newest"));
}

TEST_F(ScreenshotsStoreTest, ABurstOfResultsIsSavedOnceAfterTheLast)
{
    const QStringList shots = pictures(50);
    automation.setAutoOCRScreenshots(true);
    store->open();
    query->gather(shots);
    ASSERT_EQ(recognizer.requests.size(), 50);
    for (const QString &shot : shots) {
        recognizer.complete(shot, QStringLiteral("words"));
        scheduler.advance(0.02);
    }
    scheduler.advance(ScreenshotsStore::persistDelay - 0.02 - 0.001);
    EXPECT_EQ(writes, 0);
    scheduler.advance(0.002);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(savedCache().size(), 50);
    scheduler.advance(60);
    EXPECT_EQ(writes, 1);
}

TEST_F(ScreenshotsStoreTest, TheLastCloseSavesAtOnceInsteadOfLater)
{
    const QString shot = picture(QStringLiteral("Screenshot a.png"));
    store->open();
    store->ensureOCR(shot);
    recognizer.complete(shot, QStringLiteral("words"));
    store->close();
    EXPECT_EQ(writes, 1);
    scheduler.advance(10);
    EXPECT_EQ(writes, 1);
}

TEST_F(ScreenshotsStoreTest, RecogniseAllReportsProgressAndIgnoresASecondCall)
{
    const QStringList shots = pictures(6);
    writeCache({{shots[0], {pictureTime, QStringLiteral("known")}}});
    store->open();
    query->gather(shots);
    store->indexAll();
    EXPECT_TRUE(store->indexing());
    EXPECT_EQ(store->indexTotal(), 5);
    EXPECT_EQ(recognizer.requests, shots.mid(1));

    query->update(shots + pictures(8).mid(6));
    store->indexAll();
    EXPECT_EQ(recognizer.requests.size(), 5);
    EXPECT_EQ(store->indexTotal(), 5);

    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(store->indexing());
        recognizer.complete(shots[i], QString());
        EXPECT_EQ(store->indexProgress(), i);
    }
    EXPECT_FALSE(store->indexing());
    EXPECT_EQ(store->indexTotal(), 5);
    EXPECT_EQ(store->text(shots[3]), QString());
}

TEST_F(ScreenshotsStoreTest, RecogniseAllWithNothingPendingLeavesTheProgressAlone)
{
    const QString shot = picture(QStringLiteral("Screenshot a.png"));
    writeCache({{shot, {pictureTime, QStringLiteral("known")}}});
    store->open();
    query->gather({shot});
    QSignalSpy indexing(store.get(), &ScreenshotsStore::indexingChanged);
    store->indexAll();
    EXPECT_EQ(indexing.count(), 0);
    EXPECT_EQ(store->indexTotal(), 0);
}

TEST_F(ScreenshotsStoreTest, AutomaticRecognitionFollowsTheSwitchAtEachRefresh)
{
    const QStringList shots = pictures(3);
    writeCache({{shots[0], {pictureTime, QStringLiteral("known")}}});
    store->open();
    query->gather(shots);
    EXPECT_EQ(store->text(shots[0]), QStringLiteral("known"));
    EXPECT_TRUE(recognizer.requests.isEmpty());

    automation.setAutoOCRScreenshots(true);
    EXPECT_TRUE(recognizer.requests.isEmpty());
    query->update(shots);
    EXPECT_EQ(recognizer.requests, shots.mid(1));
    query->update(shots);
    EXPECT_EQ(recognizer.requests.size(), 2);
}

// What one recognition leaves behind: the picture's bytes, the recogniser's answer, and whether the
// text is then remembered (so the picture is not read again until its file changes).
struct ResultCase
{
    const char *name;
    bool readablePicture;
    std::optional<const char *> text;
    bool remembered;
};

class ScreenshotsResultTest : public ScreenshotsStoreTest, public ::testing::WithParamInterface<ResultCase>
{
};

TEST_P(ScreenshotsResultTest, IsRememberedUnlessTheRecogniserCouldNotRun)
{
    const ResultCase &c = GetParam();
    const QString shot = picture(QStringLiteral("Screenshot 1.png"));
    if (c.readablePicture) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(image.save(shot, "PNG"));
        QFile file(shot);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(qint64(pictureTime * 1000), Qt::UTC),
                                     QFileDevice::FileModificationTime));
    }
    const std::optional<QString> text = c.text ? std::optional<QString>(QString::fromUtf8(*c.text)) : std::nullopt;
    store->open();
    store->ensureOCR(shot);
    recognizer.complete(shot, text);
    EXPECT_EQ(store->text(shot), text.value_or(QString()));
    store->close();

    const OcrCacheMap saved = savedCache();
    EXPECT_EQ(saved.contains(shot), c.remembered);
    if (c.remembered)
        EXPECT_EQ(saved.value(shot), (OcrCacheEntry{pictureTime, text.value_or(QString())}));

    // The next launch reads the picture again only when nothing was remembered.
    makeStore();
    store->open();
    store->ensureOCR(shot);
    EXPECT_EQ(recognizer.requests.size(), c.remembered ? 1 : 2);
    EXPECT_EQ(store->text(shot), c.remembered ? std::optional<QString>(text.value_or(QString())) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Results, ScreenshotsResultTest,
    ::testing::Values(ResultCase{"UnreadablePictureIsRememberedWithoutText", false, std::nullopt, true},
                      ResultCase{"ReadablePictureTheRecogniserCouldNotReadIsNot", true, std::nullopt, false},
                      ResultCase{"PictureWithoutTextIsRemembered", true, "", true},
                      ResultCase{"PictureWithTextIsRemembered", true, "Olá\nmundo", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ScreenshotsStoreTest, AResultForADeletedFileIsShownButNotCached)
{
    const QString shot = picture(QStringLiteral("Screenshot gone.png"));
    store->open();
    store->ensureOCR(shot);
    QFile::remove(shot);
    recognizer.complete(shot, QStringLiteral("words"));
    EXPECT_EQ(store->text(shot), QStringLiteral("words"));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(ScreenshotsStoreTest, SearchGetsEveryRememberedTextOfAnExistingFile)
{
    const QStringList shots = pictures(3);
    writeCache({{shots[0], {pictureTime, QStringLiteral("first")}},
                {shots[1], {pictureTime, QString()}},
                {shots[2], {pictureTime + 30, QStringLiteral("edited since")}},
                {folder.file(QStringLiteral("Pictures/Screenshot gone.png")), {pictureTime, QStringLiteral("gone")}}});
    QList<ScreenshotText> texts = store->indexableOCR();
    std::sort(texts.begin(), texts.end(), [](const auto &a, const auto &b) { return a.path < b.path; });
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].path, shots[0]);
    EXPECT_EQ(texts[0].text, QStringLiteral("first"));
    EXPECT_EQ(texts[1].text, QStringLiteral("edited since"));
    EXPECT_TRUE(store->shots().isEmpty());
}

TEST_F(ScreenshotsStoreTest, ADamagedCacheIsSetAsideAndStartedAfresh)
{
    const QString shot = picture(QStringLiteral("Screenshot a.png"));
    const QByteArray damaged = "{\"" + shot.toUtf8() + "\":{\"mtime\":1767225600}}";
    folder.write(QStringLiteral("Screenshots/ocr-cache.json"), damaged);
    store->open();
    query->gather({shot});
    store->ensureOCR(shot);
    EXPECT_EQ(recognizer.requests, QStringList{shot});
    recognizer.complete(shot, QStringLiteral("fresh"));
    store->close();
    EXPECT_EQ(savedCache().value(shot).text, QStringLiteral("fresh"));
    EXPECT_EQ(folder.read(QStringLiteral("Screenshots/ocr-cache.json.damaged")), damaged);
}

TEST_F(ScreenshotsStoreTest, ACloseBeforeAnyOpenLeavesTheFileAlone)
{
    const QString shot = picture(QStringLiteral("Screenshot a.png"));
    writeCache({{shot, {pictureTime, QStringLiteral("kept")}}});
    store->close();
    EXPECT_EQ(writes, 0);
}

TEST_F(ScreenshotsStoreTest, TheRunningWriterSavesOnTheLastClose)
{
    const QString shot = picture(QStringLiteral("Screenshot a.png"));
    auto fakeQuery = std::make_unique<test::FakeScreenshotQuery>();
    {
        ScreenshotsStore running(std::move(fakeQuery), recognizer, scheduler,
                                 {folder.file(QStringLiteral("Screenshots")), {}});
        running.open();
        running.ensureOCR(shot);
        recognizer.complete(shot, QStringLiteral("words"));
        running.close();
    }
    EXPECT_EQ(savedCache().value(shot).text, QStringLiteral("words"));
}

TEST_F(ScreenshotsStoreTest, HeadlessTheStoreOnlyShowsItsSamples)
{
    qputenv("TESMAR_PELDA_SNAPSHOT", "");
    makeStore();
    qunsetenv("TESMAR_PELDA_SNAPSHOT");
    writeCache({{picture(QStringLiteral("Screenshot a.png")), {pictureTime, QStringLiteral("cached")}}});
    store->open();
    EXPECT_EQ(query->starts, 0);
    EXPECT_TRUE(store->indexableOCR().isEmpty());
    store->close();
    EXPECT_EQ(writes, 0);

    store->loadPreview();
    ASSERT_EQ(store->shots().size(), 6);
    for (int n = 0; n < 6; ++n) {
        const QString shot = store->shots()[n];
        EXPECT_TRUE(shot.endsWith(QStringLiteral("/RodudoVirerShotPreview/preview-shot-%1.png").arg(n)));
        EXPECT_TRUE(shot.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
        EXPECT_FALSE(QImage(shot).isNull());
        EXPECT_TRUE(store->text(shot)->contains(QLatin1Char('\n')));
    }
}

} // namespace
