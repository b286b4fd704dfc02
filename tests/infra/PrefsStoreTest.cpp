#include "infra/PrefsStore.h"
#include "infra/UserDefaults.h"
#include "support/TempFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

class PrefsStoreTest : public ::testing::Test
{
protected:
    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("config/prefs.json"))};
    PrefsStore prefs{QStringLiteral("rodudovirer"), defaults};

    QJsonObject fileContents() const
    {
        return QJsonDocument::fromJson(folder.read(QStringLiteral("config/prefs.json"))).object();
    }
};

TEST_F(PrefsStoreTest, GettersGiveTheDefaultOnlyWhenNothingIsStored)
{
    EXPECT_EQ(prefs.key(QStringLiteral("hapticsOn")), QStringLiteral("rodudovirer.hapticsOn"));
    EXPECT_FALSE(prefs.boolean(QStringLiteral("hapticsOn"), false));
    EXPECT_EQ(prefs.integer(QStringLiteral("count"), 7, 0, 100), 7);
    EXPECT_EQ(prefs.number(QStringLiteral("ratio"), 0.5, 0, 1), 0.5);
    EXPECT_EQ(prefs.string(QStringLiteral("name"), QStringLiteral("x")), QStringLiteral("x"));

    prefs.setBool(QStringLiteral("hapticsOn"), true);
    EXPECT_TRUE(prefs.boolean(QStringLiteral("hapticsOn"), false));
    EXPECT_EQ(fileContents().value(QStringLiteral("rodudovirer.hapticsOn")), QJsonValue(true));
}

TEST_F(PrefsStoreTest, StoredValuesOfAnotherKindOrOutOfRangeGiveTheDefault)
{
    defaults.setValue(QStringLiteral("rodudovirer.count"), QStringLiteral("abc"));
    EXPECT_EQ(prefs.integer(QStringLiteral("count"), 42, 0, 100), 42);
    EXPECT_EQ(prefs.number(QStringLiteral("count"), 4.5, 0, 100), 4.5);
    EXPECT_TRUE(prefs.boolean(QStringLiteral("count"), true));

    defaults.setValue(QStringLiteral("rodudovirer.count"), QStringLiteral(" 12 apples"));
    EXPECT_EQ(prefs.integer(QStringLiteral("count"), 42, 0, 100), 42);
    EXPECT_FALSE(prefs.boolean(QStringLiteral("count"), false));

    defaults.setValue(QStringLiteral("rodudovirer.count"), 1e300);
    EXPECT_EQ(prefs.integer(QStringLiteral("count"), 42, 0, 100), 42);
    EXPECT_EQ(prefs.number(QStringLiteral("count"), 4.5, 0, 100), 4.5);
    defaults.setValue(QStringLiteral("rodudovirer.count"), -1);
    EXPECT_EQ(prefs.integer(QStringLiteral("count"), 42, 0, 100), 42);
    defaults.setValue(QStringLiteral("rodudovirer.count"), 2);
    EXPECT_TRUE(prefs.boolean(QStringLiteral("count"), true));
    EXPECT_FALSE(prefs.boolean(QStringLiteral("count"), false));
}

TEST_F(PrefsStoreTest, NumbersAndTextsThatAreWhollyNumbersAreRead)
{
    defaults.setValue(QStringLiteral("rodudovirer.count"), QStringLiteral(" 12 "));
    EXPECT_EQ(prefs.integer(QStringLiteral("count"), 42, 0, 100), 12);
    EXPECT_EQ(prefs.number(QStringLiteral("count"), 4.5, 0, 100), 12.0);

    defaults.setValue(QStringLiteral("rodudovirer.count"), 3.75);
    EXPECT_EQ(prefs.integer(QStringLiteral("count"), 0, 0, 100), 3);
    EXPECT_EQ(prefs.string(QStringLiteral("count")), QStringLiteral("3.75"));

    defaults.setValue(QStringLiteral("rodudovirer.count"), 1);
    EXPECT_TRUE(prefs.boolean(QStringLiteral("count"), false));
    defaults.setValue(QStringLiteral("rodudovirer.count"), 0);
    EXPECT_FALSE(prefs.boolean(QStringLiteral("count"), true));
}

TEST_F(PrefsStoreTest, SettingNoTextRemovesTheKey)
{
    prefs.setString(QStringLiteral("name"), QStringLiteral("Ana"));
    EXPECT_EQ(prefs.string(QStringLiteral("name"), QStringLiteral("x")), QStringLiteral("Ana"));
    prefs.setString(QStringLiteral("name"), std::nullopt);
    EXPECT_EQ(prefs.string(QStringLiteral("name"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_FALSE(fileContents().contains(QStringLiteral("rodudovirer.name")));
}

TEST_F(PrefsStoreTest, TypesSurviveAReload)
{
    prefs.setBool(QStringLiteral("b"), true);
    prefs.setInt(QStringLiteral("i"), 60);
    prefs.setDouble(QStringLiteral("d"), 0.25);
    prefs.setString(QStringLiteral("s"), QStringLiteral("olá"));

    UserDefaults reloaded(defaults.filePath());
    EXPECT_TRUE(reloaded.value(QStringLiteral("rodudovirer.b")).isBool());
    EXPECT_EQ(reloaded.value(QStringLiteral("rodudovirer.i")).toInt(), 60);
    EXPECT_EQ(reloaded.value(QStringLiteral("rodudovirer.d")).toDouble(), 0.25);
    EXPECT_EQ(reloaded.value(QStringLiteral("rodudovirer.s")).toString(), QStringLiteral("olá"));
}

TEST_F(PrefsStoreTest, ChangedIsRaisedOnlyForRealChanges)
{
    QSignalSpy changed(&defaults, &UserDefaults::changed);
    prefs.setInt(QStringLiteral("i"), 1);
    prefs.setInt(QStringLiteral("i"), 1);
    prefs.remove(QStringLiteral("missing"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PrefsStoreTest, DataAndDatesSurviveAReloadByteForByte)
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    const QDateTime when(QDate(2026, 3, 7), QTime(0, 0, 0, 250), Qt::UTC);
    prefs.setData(QStringLiteral("blob"), bytes);
    prefs.setDate(QStringLiteral("when"), when);
    prefs.setStringList(QStringLiteral("names"), {QStringLiteral("b"), QStringLiteral("a")});
    EXPECT_EQ(fileContents().value(QStringLiteral("rodudovirer.when")), QJsonValue(794534400.25));
    EXPECT_TRUE(fileContents().value(QStringLiteral("rodudovirer.blob")).isString());

    UserDefaults reloaded(defaults.filePath());
    const PrefsStore again(QStringLiteral("rodudovirer"), reloaded);
    EXPECT_EQ(again.data(QStringLiteral("blob")), bytes);
    EXPECT_EQ(again.date(QStringLiteral("when")), when);
    EXPECT_EQ(again.stringList(QStringLiteral("names")), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    prefs.setData(QStringLiteral("empty"), QByteArray());
    EXPECT_EQ(again.data(QStringLiteral("missing")), std::nullopt);
    EXPECT_EQ(prefs.data(QStringLiteral("empty")), QByteArray());
}

struct StrictCase
{
    const char *name;
    QJsonValue stored;
    friend void PrintTo(const StrictCase &c, std::ostream *os) { *os << c.name; }
};

class StrictPrefs : public PrefsStoreTest, public ::testing::WithParamInterface<StrictCase>
{
};

TEST_P(StrictPrefs, AnotherStoredValueIsNoDataNoDateAndNoList)
{
    defaults.setValue(QStringLiteral("rodudovirer.key"), GetParam().stored);
    EXPECT_EQ(prefs.data(QStringLiteral("key")), std::nullopt);
    EXPECT_EQ(prefs.date(QStringLiteral("key")), std::nullopt);
    EXPECT_EQ(prefs.stringList(QStringLiteral("key")), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StrictPrefs,
    ::testing::Values(StrictCase{"Text", QStringLiteral("2026-03-07")}, StrictCase{"NotBase64", QStringLiteral("ab$d")},
                      StrictCase{"BadPadding", QStringLiteral("abc=d")}, StrictCase{"Accented", QStringLiteral("abçd")},
                      StrictCase{"Bool", true}, StrictCase{"Object", QJsonObject{{QStringLiteral("a"), 1}}},
                      StrictCase{"MixedList", QJsonArray{QStringLiteral("a"), 1}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, ANumberIsADateButNoData)
{
    defaults.setValue(QStringLiteral("rodudovirer.key"), 86400);
    EXPECT_EQ(prefs.data(QStringLiteral("key")), std::nullopt);
    EXPECT_EQ(prefs.date(QStringLiteral("key")), QDateTime(QDate(2001, 1, 2), QTime(0, 0), Qt::UTC));
}

TEST(UserDefaultsFile, ADamagedFileIsSetAsideNotOverwritten)
{
    test::TempFolder folder;
    folder.write(QStringLiteral("prefs.json"), "{not json");
    UserDefaults defaults(folder.file(QStringLiteral("prefs.json")));
    EXPECT_TRUE(defaults.keys().isEmpty());
    defaults.setValue(QStringLiteral("a"), 1);
    EXPECT_EQ(folder.read(QStringLiteral("prefs.json.unreadable")), QByteArray("{not json"));
}

} // namespace
