#include "updater/Updater.h"

#include "infra/ReferenceDate.h"
#include "infra/UserDefaults.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using namespace rv;

const QByteArray defaultRelease = R"({"releases":[{"version":"0.4.0","title":"Nova","url":"https://a.test/0.4.0"}]})";
const QByteArray betaRelease =
    R"({"releases":[{"version":"0.4.0","channel":"beta","title":"Beta","url":"https://a.test/beta"}]})";

// An updater over a fake feed: each fetch waits until the test answers it.
class UpdaterTest : public ::testing::Test
{
protected:
    std::unique_ptr<Updater> makeUpdater(const QString &feed = QStringLiteral("https://feed.test/releases.json"))
    {
        return std::make_unique<Updater>(Updater::Setup{
            UserDefaults::standard(), QUrl(feed), QStringLiteral("0.3.0"),
            [this](const QUrl &, UpdateController::FetchCompletion completion) {
                pending.push_back(std::move(completion));
            },
            [this](const updateFeed::Release &release) { announced.append(release.version); }, scheduler,
            folder.file(QStringLiteral("Updater"))});
    }

    // Answers the oldest fetch still waiting.
    void answer(std::optional<QByteArray> reply)
    {
        ASSERT_FALSE(pending.empty());
        UpdateController::FetchCompletion completion = std::move(pending.front());
        pending.erase(pending.begin());
        completion(std::move(reply));
    }

    void writeState(const QByteArray &bytes) const { folder.write(QStringLiteral("Updater/state.json"), bytes); }

    QJsonObject storedState() const
    {
        return QJsonDocument::fromJson(folder.read(QStringLiteral("Updater/state.json"))).object();
    }

    test::TempFolder folder;
    test::ManualScheduler scheduler;
    std::vector<UpdateController::FetchCompletion> pending;
    QStringList announced;
};

TEST_F(UpdaterTest, WithoutAFeedThereIsNoControllerAndTheBetaIsOnlyStored)
{
    std::unique_ptr<Updater> updater = makeUpdater(QString());
    EXPECT_EQ(updater->controller(), nullptr);
    updater->setBetaChannelEnabled(true);
    scheduler.advance(2 * UpdateController::checkIntervalSeconds);
    EXPECT_EQ(UserDefaults::standard().value(QString::fromLatin1(Updater::betaChannelKey)), QJsonValue(true));
    EXPECT_TRUE(pending.empty());
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Updater/state.json"))));
}

TEST_F(UpdaterTest, OnlyTheStoredBetaPreferenceAllowsTheBetaChannel)
{
    std::unique_ptr<Updater> updater = makeUpdater();
    const QString key = QString::fromLatin1(Updater::betaChannelKey);
    EXPECT_EQ(updater->allowedChannels(), QSet<QString>());
    UserDefaults::standard().setValue(key, true);
    EXPECT_EQ(updater->allowedChannels(), QSet<QString>{QStringLiteral("beta")});
    UserDefaults::standard().setValue(key, QStringLiteral("true"));
    EXPECT_EQ(updater->allowedChannels(), QSet<QString>());
    UserDefaults::standard().setValue(key, false);
    EXPECT_EQ(updater->allowedChannels(), QSet<QString>());
}

TEST_F(UpdaterTest, TurningTheBetaOnChecksOnceAndOffersTheBetaOnlyThen)
{
    std::unique_ptr<Updater> updater = makeUpdater();
    int changes = 0;
    QObject::connect(updater.get(), &Updater::changed, [&] { ++changes; });

    updater->setBetaChannelEnabled(true);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(pending.size(), 1u);
    answer(betaRelease);
    EXPECT_EQ(announced, QStringList{QStringLiteral("0.4.0")});

    updater->setBetaChannelEnabled(false);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(pending.empty());
    updater->controller()->checkNow();
    answer(betaRelease);
    EXPECT_EQ(announced.size(), 1);
}

TEST_F(UpdaterTest, FailedEmptyOrOversizedChecksAnnounceNothing)
{
    std::unique_ptr<Updater> updater = makeUpdater();
    UpdateController *controller = updater->controller();
    const QByteArray oversized = defaultRelease + QByteArray(updateFeed::maximumReplyBytes, ' ');
    for (const std::optional<QByteArray> &reply :
         {std::optional<QByteArray>(), std::optional<QByteArray>("<html>"), std::optional<QByteArray>(oversized),
          std::optional<QByteArray>(R"({"releases":[]})")}) {
        controller->checkNow();
        answer(reply);
    }
    EXPECT_TRUE(announced.isEmpty());
    controller->checkNow();
    answer(defaultRelease);
    EXPECT_EQ(announced, QStringList{QStringLiteral("0.4.0")});
}

TEST_F(UpdaterTest, NoSecondCheckStartsWhileOneRuns)
{
    std::unique_ptr<Updater> updater = makeUpdater();
    UpdateController *controller = updater->controller();
    EXPECT_TRUE(controller->canCheck());
    controller->checkNow();
    EXPECT_FALSE(controller->canCheck());
    controller->checkNow();
    updater->setBetaChannelEnabled(true);
    EXPECT_EQ(pending.size(), 1u);
    answer(std::nullopt);
    EXPECT_TRUE(controller->canCheck());
}

TEST_F(UpdaterTest, AnAutomaticCheckRunsOnlyOnceADayHasPassedSinceTheLast)
{
    const double interval = UpdateController::checkIntervalSeconds;
    writeState(QJsonDocument(QJsonObject{{QStringLiteral("automaticChecks"), true},
                                         {QStringLiteral("lastCheck"),
                                          ReferenceDate::toJson(scheduler.wallNow().addSecs(-86000))}})
                   .toJson());
    std::unique_ptr<Updater> updater = makeUpdater();
    scheduler.advance(399);
    EXPECT_TRUE(pending.empty());
    scheduler.advance(1);
    ASSERT_EQ(pending.size(), 1u);
    answer(defaultRelease);
    EXPECT_EQ(announced.size(), 1);
    EXPECT_EQ(ReferenceDate::fromJson(storedState().value(QStringLiteral("lastCheck"))), scheduler.wallNow());

    scheduler.advance(interval - 1);
    EXPECT_TRUE(pending.empty());
    scheduler.advance(1);
    EXPECT_EQ(pending.size(), 1u);
}

TEST_F(UpdaterTest, ANewUserChecksAtStartUnlessAutomaticChecksAreOff)
{
    {
        std::unique_ptr<Updater> updater = makeUpdater();
        EXPECT_TRUE(updater->controller()->automaticChecks());
        scheduler.advance(0);
        EXPECT_EQ(pending.size(), 1u);
        answer(std::nullopt);
        updater->controller()->setAutomaticChecks(false);
    }
    EXPECT_EQ(storedState().value(QStringLiteral("automaticChecks")), QJsonValue(false));
    std::unique_ptr<Updater> updater = makeUpdater();
    EXPECT_FALSE(updater->controller()->automaticChecks());
    scheduler.advance(3 * UpdateController::checkIntervalSeconds);
    EXPECT_TRUE(pending.empty());
}

TEST_F(UpdaterTest, ADamagedStateFileGivesTheDefaultsAndIsSetAside)
{
    writeState("{\"automaticChecks\": 3}");
    std::unique_ptr<Updater> updater = makeUpdater();
    EXPECT_TRUE(updater->controller()->automaticChecks());
    EXPECT_EQ(folder.read(QStringLiteral("Updater/state.json.damaged")), QByteArray("{\"automaticChecks\": 3}"));
    scheduler.advance(0);
    EXPECT_EQ(pending.size(), 1u);
}

} // namespace
