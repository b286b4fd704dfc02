/*
 * Stores values under preference keys and compares what the program's own readers return with what
 * they return from an empty store. One table pairs each key with its reader, a value it accepts
 * and values it must refuse; a new row is picked up by both suites. The first suite expects each
 * refused value to read as the default, the second expects the accepted value to change the
 * reading. No default is written down here: each test reads it from a second UserDefaults with a
 * file of its own.
 */
#include "app/AppDelegate.h"
#include "automation/AutomationStore.h"
#include "infra/PrefsStore.h"
#include "infra/Scheduler.h"
#include "infra/UserDefaults.h"
#include "pelda/PeldaStore.h"
#include "settings/SettingsWindowModel.h"
#include "support/FakeKeyring.h"
#include "support/TempFolder.h"
#include "ui/Haptics.h"
#include "updater/Updater.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// Every preference the program reads, through the code that reads it: a value of another kind
// or outside the key's range reads exactly as if nothing were stored.
struct PreferenceKey
{
    // Only the pointer is kept, so the text has to live as long as the table. Test names are built
    // from it too, which requires the keys to be distinct.
    const char *key;
    // Returns a QJsonValue so that switches and numbers share one table and one comparison.
    // `folder` is for readers whose objects need a directory; the others ignore it.
    std::function<QJsonValue(UserDefaults &defaults, const QString &folder)> read;
    // A value the key accepts that reads otherwise than its default.
    QJsonValue accepted;
    // Values of the right kind that the key's range leaves out.
    QList<QJsonValue> outOfRange;
};

// Makes a new store for each reading, so the answer comes from what `defaults` holds now.
bool automationSwitch(UserDefaults &defaults, bool (AutomationStore::*getter)() const)
{
    const AutomationStore store(defaults);
    return (store.*getter)();
}

// Built at the first call and kept for the whole run, so the addresses of its rows stay valid;
// readings() relies on that.
const QList<PreferenceKey> &preferenceKeys()
{
    // The returned reader captures the getter by value, because the parameter is gone by the time
    // a test calls it.
    auto automation = [](bool (AutomationStore::*getter)() const) {
        return [getter](UserDefaults &defaults, const QString &) { return QJsonValue(automationSwitch(defaults, getter)); };
    };
    // The fallback passed here is true, so the accepted value of these keys has to read as false:
    // false itself or 0.
    auto settingsSwitch = [](const char *key) {
        return [key](UserDefaults &defaults, const QString &) {
            return QJsonValue(AutomationStore::storedSwitch(defaults, key, true));
        };
    };
    auto pelda = [](int (PeldaStore::*getter)() const) {
        return [getter](UserDefaults &defaults, const QString &folder) {
            const PeldaStore store(defaults, Scheduler::system(), {folder, std::nullopt});
            return QJsonValue((store.*getter)());
        };
    };
    // Switches take 0 and 1 as Booleans, and 2 is the nearest number they refuse. For the numeric
    // keys, 1e15 exceeds a 32-bit int and 1e300 a 64-bit one as well, so neither can be converted
    // before its range is checked. The text " 5 " is an accepted number, unlike " 12 apples" in
    // readings().
    static const QList<PreferenceKey> keys{
        {AutomationStore::hideSensitiveKey, automation(&AutomationStore::hideSensitiveClips), false, {2}},
        {AutomationStore::ocrShotsKey, automation(&AutomationStore::autoOCRScreenshots), true, {2}},
        {AutomationStore::pdfPeldaKey, automation(&AutomationStore::pdfDownloadsToPelda), 1, {2}},
        {AutomationStore::captureCrashesKey, automation(&AutomationStore::captureCrashes), 0, {2}},
        {AutomationStore::micIndicatorKey, automation(&AutomationStore::micIndicator), false, {2}},
        {AutomationStore::jexAnnouncementsKey, automation(&AutomationStore::jexAnnouncements), false, {2}},
        {"rodudovirer.hapticsOn",
         [](UserDefaults &defaults, const QString &) {
             return QJsonValue(Haptics::perform(PrefsStore(QStringLiteral("rodudovirer"), defaults)));
         },
         true,
         {2}},
        {"rodudovirer.didOnboard",
         [](UserDefaults &defaults, const QString &folder) {
             // The empty environment and the fake keyring are the same in both readings, which
             // leaves the stored value as the difference between them.
             return QJsonValue(
                 AppDelegate::opensIntroduction(QProcessEnvironment(), defaults, folder, test::FakeKeyring().items()));
         },
         true,
         {2}},
        {SettingsWindowModel::showSmileKey, settingsSwitch(SettingsWindowModel::showSmileKey), false, {2}},
        {SettingsWindowModel::smileReactionsKey, settingsSwitch(SettingsWindowModel::smileReactionsKey), false, {2}},
        {SettingsWindowModel::lockScreenMusicKey, settingsSwitch(SettingsWindowModel::lockScreenMusicKey), 0, {2}},
        {Updater::betaChannelKey,
         [](UserDefaults &defaults, const QString &folder) {
             const Updater updater({defaults, {}, QStringLiteral("1.0"), {}, {}, Scheduler::system(), folder});
             return QJsonValue(updater.betaChannelEnabled());
         },
         true,
         {2}},
        {"rodudovirer.pelda.maxLoose", pelda(&PeldaStore::maxLooseItems), QStringLiteral(" 5 "), {0, -1, 1e300, -1e300, 1e15}},
        {"rodudovirer.pelda.expiryDays", pelda(&PeldaStore::expiryDays), 7, {-1, 1e300, -1e300, 1e15}},
    };
    return keys;
}

struct Reading
{
    // Points into the table of preferenceKeys() and owns nothing.
    const PreferenceKey *key;
    QJsonValue stored;
    std::string name;
    // gtest finds this by argument lookup and prints the name in failures instead of the object's
    // raw bytes.
    friend void PrintTo(const Reading &reading, std::ostream *os) { *os << reading.name; }
};

// Each key gets the six values of another kind plus its own out-of-range list: 7 cases for each of
// the 12 switches, 11 for maxLoose and 10 for expiryDays, 105 in all.
std::vector<Reading> readings()
{
    // Values of another kind than any of the keys: texts, lists, objects; the Booleans are
    // another kind for the numbers, and the numbers in each key's out-of-range list.
    const QList<std::pair<const char *, QJsonValue>> otherKinds{
        {"Text", QStringLiteral("many")},
        {"NumberText", QStringLiteral(" 12 apples")},
        {"YesText", QStringLiteral("Yes")},
        {"EmptyText", QString()},
        {"List", QJsonArray{1}},
        {"Object", QJsonObject{{QStringLiteral("a"), 1}}},
    };
    std::vector<Reading> all;
    // By reference, because the address of `key` is stored: a copy would be gone after its turn of
    // the loop.
    for (const PreferenceKey &key : preferenceKeys()) {
        // gtest names allow no dots, so the first out-of-range case of
        // "rodudovirer.pelda.maxLoose" is called "rodudovirer_pelda_maxLoose_OutOfRange0".
        const std::string keyName = QString::fromLatin1(key.key).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
        for (const auto &[kind, value] : otherKinds)
            all.push_back({&key, value, keyName + "_" + kind});
        for (qsizetype i = 0; i < key.outOfRange.size(); ++i)
            all.push_back({&key, key.outOfRange.at(i), keyName + "_OutOfRange" + std::to_string(i)});
    }
    return all;
}

class PreferenceReading : public ::testing::TestWithParam<Reading>
{
protected:
    test::TempFolder folder;
};

TEST_P(PreferenceReading, AValueOfAnotherKindOrOutOfRangeReadsAsTheDefault)
{
    const QString key = QString::fromLatin1(GetParam().key->key);
    UserDefaults absent(folder.file(QStringLiteral("absent/prefs.json")));
    const QJsonValue byDefault = GetParam().key->read(absent, folder.file(QStringLiteral("Pelda")));

    UserDefaults stored(folder.file(QStringLiteral("stored/prefs.json")));
    stored.setValue(key, GetParam().stored);
    // Makes sure the store kept the value unchanged; otherwise a value lost on the way in would
    // read as the default and pass.
    ASSERT_TRUE(stored.value(key) == GetParam().stored);
    EXPECT_EQ(GetParam().key->read(stored, folder.file(QStringLiteral("Pelda"))), byDefault);
}

INSTANTIATE_TEST_SUITE_P(EveryKey, PreferenceReading, ::testing::ValuesIn(readings()),
                         [](const auto &info) { return info.param.name; });

// The other side: each reader does take a value in its range, so the rows above cannot pass by
// never reading at all.
class AcceptedPreference : public ::testing::TestWithParam<qsizetype>
{
protected:
    test::TempFolder folder;
};

TEST_P(AcceptedPreference, IsReadAsStored)
{
    // The parameter is a row number, so the case's name does not show the key; the failure message
    // below adds it.
    const PreferenceKey &entry = preferenceKeys().at(GetParam());
    UserDefaults absent(folder.file(QStringLiteral("absent/prefs.json")));
    const QJsonValue byDefault = entry.read(absent, folder.file(QStringLiteral("Pelda")));

    UserDefaults stored(folder.file(QStringLiteral("stored/prefs.json")));
    stored.setValue(QString::fromLatin1(entry.key), entry.accepted);
    // Compared with the default and not with the stored value, since the two may differ in type:
    // the text " 5 " comes back as an int.
    EXPECT_NE(entry.read(stored, folder.file(QStringLiteral("Pelda"))), byDefault) << entry.key;
}

// Range() leaves out its end, so the numbers run from 0 to the last row.
INSTANTIATE_TEST_SUITE_P(EveryKey, AcceptedPreference, ::testing::Range(qsizetype(0), preferenceKeys().size()));

} // namespace
