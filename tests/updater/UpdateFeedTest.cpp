#include "updater/UpdateFeed.h"

#include <gtest/gtest.h>

namespace {

using namespace rv;

struct VersionCase
{
    const char *name;
    const char *left;
    const char *right;
    std::optional<int> order;
};

class VersionOrderTest : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(VersionOrderTest, VersionsCompareAsDottedNumbers)
{
    EXPECT_EQ(updateFeed::compareVersions(QString::fromLatin1(GetParam().left), QString::fromLatin1(GetParam().right)),
              GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionOrderTest,
                         ::testing::Values(VersionCase{"Newer", "0.4.0", "0.3.0", 1},
                                           VersionCase{"Older", "0.3.9", "0.4.0", -1},
                                           VersionCase{"NumbersNotText", "0.10.0", "0.9.2", 1},
                                           VersionCase{"MissingPartsAreZero", "1.0", "1.0.0", 0},
                                           VersionCase{"LongerAndNewer", "1.2.1", "1.2", 1},
                                           VersionCase{"ShorterAndOlder", "1.2", "1.2.1", -1},
                                           VersionCase{"ShorterAndNewer", "1.3", "1.2.9", 1},
                                           VersionCase{"Dev", "0.4.0", "dev", std::nullopt},
                                           VersionCase{"Suffix", "1.0-beta", "0.9", std::nullopt},
                                           VersionCase{"EmptyPart", "1..0", "0.9", std::nullopt},
                                           VersionCase{"Empty", "", "0.9", std::nullopt},
                                           VersionCase{"HugePart", "1.99999999999", "0.9", std::nullopt}),
                         [](const auto &info) { return std::string(info.param.name); });

struct OfferCase
{
    const char *name;
    const char *reply;
    const char *running;
    bool beta;
    // Empty: nothing is offered.
    const char *offered;
};

class OfferTest : public ::testing::TestWithParam<OfferCase>
{
};

TEST_P(OfferTest, OnlyANewerReleaseOnAnAllowedChannelWithAnHttpsPageIsOffered)
{
    const OfferCase &c = GetParam();
    const std::optional<QList<updateFeed::Release>> releases = updateFeed::parse(c.reply);
    ASSERT_TRUE(releases);
    const QSet<QString> allowed = c.beta ? QSet<QString>{QStringLiteral("beta")} : QSet<QString>{};
    const std::optional<updateFeed::Release> offered =
        updateFeed::newestOffered(*releases, QString::fromLatin1(c.running), allowed);
    EXPECT_EQ(offered ? offered->version : QString(), QString::fromLatin1(c.offered));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfferTest,
    ::testing::Values(
        OfferCase{"DefaultChannelNewer", R"({"releases":[{"version":"0.4.0","title":"t","url":"https://a.test/r"}]})",
                  "0.3.0", false, "0.4.0"},
        OfferCase{"HttpPage", R"({"releases":[{"version":"0.4.0","url":"http://a.test/r"}]})", "0.3.0", false, ""},
        OfferCase{"NoHost", R"({"releases":[{"version":"0.4.0","url":"https:///r"}]})", "0.3.0", false, ""},
        OfferCase{"Equal", R"({"releases":[{"version":"0.3.0","url":"https://a.test/r"}]})", "0.3.0", false, ""},
        OfferCase{"PatchOnAShorterRunningVersion", R"({"releases":[{"version":"1.2.1","url":"https://a.test/r"}]})", "1.2",
                  false, "1.2.1"},
        OfferCase{"Lower", R"({"releases":[{"version":"0.2.9","url":"https://a.test/r"}]})", "0.3.0", false, ""},
        OfferCase{"BetaWithoutTheBeta",
                  R"({"releases":[{"version":"0.4.0","channel":"beta","url":"https://a.test/r"}]})", "0.3.0", false, ""},
        OfferCase{"BetaWithTheBeta",
                  R"({"releases":[{"version":"0.4.0","channel":"beta","url":"https://a.test/r"}]})", "0.3.0", true,
                  "0.4.0"},
        OfferCase{"UnknownChannel",
                  R"({"releases":[{"version":"0.4.0","channel":"nightly","url":"https://a.test/r"}]})", "0.3.0", true,
                  ""},
        OfferCase{"NewestWins",
                  R"({"releases":[{"version":"0.4.0","url":"https://a.test/4"},{"version":"0.10.0","url":"https://a.test/10"},{"version":"0.5.0","url":"https://a.test/5"}]})",
                  "0.3.0", false, "0.10.0"},
        OfferCase{"WrongShapesSkipped",
                  R"({"releases":[{"version":4,"url":"https://a.test/4"},{"version":"0.5.0"},"x",{"version":"0.6.0","channel":1,"url":"https://a.test/6"},{"version":"0.4.1","url":"https://a.test/41"}]})",
                  "0.3.0", false, "0.4.1"},
        OfferCase{"RunningDev", R"({"releases":[{"version":"9.0.0","url":"https://a.test/r"}]})", "dev", false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UpdateFeedTest, AReplyThatIsNotTheFeedIsNoFeed)
{
    for (const char *reply : {"", "not json", "[]", R"({"releases":{}})", R"({"other":[]})", "{\"releases\":[]"})
        EXPECT_FALSE(updateFeed::parse(reply)) << reply;
    EXPECT_TRUE(updateFeed::parse(R"({"releases":[]})"));
}

} // namespace
