#include "infra/DamagedFiles.h"
#include "support/FileModes.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace rv;

namespace {

struct NameCase
{
    const char *name;
    // What already stands beside "notes.json": plain files, or a dangling link when it starts
    // with "->".
    QStringList present;
    const char *expected;
    friend void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }
};

class FreeName : public ::testing::TestWithParam<NameCase>
{
protected:
    test::TempFolder folder;
};

TEST_P(FreeName, IsTheFirstNameOfTheSeriesThatNothingHolds)
{
    for (const QString &entry : GetParam().present) {
        if (entry.startsWith(QStringLiteral("->")))
            ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("nowhere")), folder.file(entry.mid(2))));
        else
            folder.write(entry, "earlier");
    }
    EXPECT_EQ(DamagedFiles::freeName(folder.file(QStringLiteral("notes.json")), QStringLiteral(".damaged")),
              folder.file(QString::fromLatin1(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FreeName,
    ::testing::Values(NameCase{"NoCopyYet", {}, "notes.json.damaged"},
                      NameCase{"OneCopy", {QStringLiteral("notes.json.damaged")}, "notes.json.damaged-2"},
                      NameCase{"TwoCopies",
                               {QStringLiteral("notes.json.damaged"), QStringLiteral("notes.json.damaged-2")},
                               "notes.json.damaged-3"},
                      NameCase{"AGapIsFilledFirst", {QStringLiteral("notes.json.damaged-2")}, "notes.json.damaged"},
                      NameCase{"ADanglingLinkCounts", {QStringLiteral("->notes.json.damaged")}, "notes.json.damaged-2"}),
    [](const auto &info) { return std::string(info.param.name); });

class DamagedFilesTest : public ::testing::Test
{
protected:
    test::TempFolder folder;
    QStringList lines;
    DamagedFiles::Log log = [this](const QString &line) { lines.append(line); };

    QString file() const { return folder.file(QStringLiteral("notes.json")); }
};

struct SecondDamageCase
{
    const char *name;
    QByteArray first;
    QByteArray second;
    friend void PrintTo(const SecondDamageCase &c, std::ostream *os) { *os << c.name; }
};

class SecondDamage : public DamagedFilesTest, public ::testing::WithParamInterface<SecondDamageCase>
{
};

TEST_P(SecondDamage, GetsACopyOfItsOwnAndTheFirstCopyStays)
{
    folder.write(QStringLiteral("notes.json.damaged"), GetParam().first);
    folder.write(QStringLiteral("notes.json"), GetParam().second);

    const std::optional<QString> copy = DamagedFiles::keepCopy(file(), QStringLiteral(".damaged"), log);

    EXPECT_EQ(copy, file() + QStringLiteral(".damaged-2"));
    EXPECT_EQ(folder.read(QStringLiteral("notes.json.damaged")), GetParam().first);
    EXPECT_EQ(folder.read(QStringLiteral("notes.json.damaged-2")), GetParam().second);
    EXPECT_EQ(folder.read(QStringLiteral("notes.json")), GetParam().second);
    EXPECT_EQ(test::modeOf(*copy), 0600);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.constFirst().contains(file())) << lines.constFirst().toStdString();
    EXPECT_TRUE(lines.constFirst().contains(*copy)) << lines.constFirst().toStdString();
}

// Only the same bytes are the same damage: a copy of the same size is no proof.
INSTANTIATE_TEST_SUITE_P(
    Table, SecondDamage,
    ::testing::Values(SecondDamageCase{"OfAnotherSize", "first damage", "second damage"},
                      SecondDamageCase{"OfTheSameSize", "first damage", "other damage"},
                      SecondDamageCase{"DifferingInOneByte", "{\"notes\": [1}", "{\"notes\": [2}"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DamagedFilesTest, TheSameDamageReadAgainIsTheCopyAlreadyKept)
{
    folder.write(QStringLiteral("notes.json.damaged"), "first damage");
    folder.write(QStringLiteral("notes.json.damaged-2"), "second damage");
    folder.write(QStringLiteral("notes.json"), "second damage");

    EXPECT_EQ(DamagedFiles::keepCopy(file(), QStringLiteral(".damaged"), log), file() + QStringLiteral(".damaged-2"));
    EXPECT_FALSE(folder.exists(QStringLiteral("notes.json.damaged-3")));
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(DamagedFilesTest, MovingAsideTakesTheNextFreeName)
{
    folder.write(QStringLiteral("prefs.json.unreadable"), "first damage");
    folder.write(QStringLiteral("prefs.json"), "second damage");
    const QString prefs = folder.file(QStringLiteral("prefs.json"));

    EXPECT_EQ(DamagedFiles::moveAside(prefs, QStringLiteral(".unreadable"), log), prefs + QStringLiteral(".unreadable-2"));
    EXPECT_FALSE(folder.exists(QStringLiteral("prefs.json")));
    EXPECT_EQ(folder.read(QStringLiteral("prefs.json.unreadable")), "first damage");
    EXPECT_EQ(folder.read(QStringLiteral("prefs.json.unreadable-2")), "second damage");
    EXPECT_EQ(lines.size(), 1);
}

// Every name the series gives goes, past a gap too, and a dangling link as well; what only looks
// like a copy, and the file itself, stay.
TEST_F(DamagedFilesTest, RemovingTheCopiesTakesEveryNameOfTheSeriesAndNothingElse)
{
    const QStringList copies{QStringLiteral("prefs.json.unreadable"), QStringLiteral("prefs.json.unreadable-2"),
                             QStringLiteral("prefs.json.unreadable-4"), QStringLiteral("prefs.json.unreadable-12")};
    const QStringList others{QStringLiteral("prefs.json"),
                             QStringLiteral("prefs.json.unreadable-1"),
                             QStringLiteral("prefs.json.unreadable-02"),
                             QStringLiteral("prefs.json.unreadable-2.bak"),
                             QStringLiteral("prefs.json.unreadable-x"),
                             QStringLiteral("prefs.json.damaged"),
                             QStringLiteral("prefsXjson.unreadable"),
                             QStringLiteral("other.json.unreadable")};
    for (const QString &name : copies + others)
        folder.write(name, "kept");
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("nowhere")), folder.file(QStringLiteral("prefs.json.unreadable-3"))));

    DamagedFiles::removeCopies(folder.file(QStringLiteral("prefs.json")), QStringLiteral(".unreadable"));

    QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    QStringList expected = others;
    expected.sort();
    EXPECT_EQ(left, expected) << left.join(u' ').toStdString();
}

TEST_F(DamagedFilesTest, NoCopyIsNoneAndNothingIsLogged)
{
    EXPECT_EQ(DamagedFiles::keepCopy(file(), QStringLiteral(".damaged"), log), std::nullopt);
    EXPECT_EQ(DamagedFiles::moveAside(file(), QStringLiteral(".damaged"), log), std::nullopt);
    EXPECT_TRUE(lines.isEmpty());
}

} // namespace
