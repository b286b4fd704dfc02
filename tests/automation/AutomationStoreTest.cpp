#include "automation/AutomationStore.h"
#include "infra/UserDefaults.h"
#include "support/TempFolder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;

namespace {

const QStringList switchKeys = {
    QStringLiteral("rodudovirer.auto.hideSensitive"), QStringLiteral("rodudovirer.auto.ocrShots"),
    QStringLiteral("rodudovirer.auto.pdfPelda"),      QStringLiteral("rodudovirer.captureCrashes"),
    QStringLiteral("rodudovirer.auto.micIndicator"),  QStringLiteral("rodudovirer.auto.jexAnnouncements"),
};

TEST(AutomationStore, FreshPreferencesGiveTheDefaultsAndWriteNothingUntilAToggle)
{
    test::TempFolder folder;
    UserDefaults defaults(folder.file(QStringLiteral("prefs.json")));
    AutomationStore store(defaults);

    EXPECT_TRUE(store.hideSensitiveClips());
    EXPECT_TRUE(store.captureCrashes());
    EXPECT_TRUE(store.micIndicator());
    EXPECT_TRUE(store.jexAnnouncements());
    EXPECT_FALSE(store.autoOCRScreenshots());
    EXPECT_FALSE(store.pdfDownloadsToPelda());
    for (const QString &key : switchKeys)
        EXPECT_FALSE(defaults.contains(key)) << key.toStdString();

    QSignalSpy published(&store, &AutomationStore::autoOCRScreenshotsChanged);
    store.setAutoOCRScreenshots(true);
    EXPECT_EQ(published.count(), 1);
    for (const QString &key : switchKeys)
        EXPECT_TRUE(defaults.value(key).isBool()) << key.toStdString();
    EXPECT_TRUE(defaults.value(QStringLiteral("rodudovirer.auto.ocrShots")).toBool());
    EXPECT_TRUE(defaults.value(QStringLiteral("rodudovirer.auto.hideSensitive")).toBool());

    AutomationStore reread(defaults);
    EXPECT_TRUE(reread.autoOCRScreenshots());
}

TEST(AutomationStore, AStoredNonBooleanCountsAsAbsent)
{
    test::TempFolder folder;
    UserDefaults defaults(folder.file(QStringLiteral("prefs.json")));
    defaults.setValue(QStringLiteral("rodudovirer.auto.hideSensitive"), QStringLiteral("false"));
    defaults.setValue(QStringLiteral("rodudovirer.auto.micIndicator"), 0);
    defaults.setValue(QStringLiteral("rodudovirer.auto.pdfPelda"), 2);
    defaults.setValue(QStringLiteral("rodudovirer.auto.jexAnnouncements"), 2);
    defaults.setValue(QStringLiteral("rodudovirer.auto.ocrShots"), 1);
    AutomationStore store(defaults);
    EXPECT_TRUE(store.hideSensitiveClips());
    EXPECT_FALSE(store.micIndicator());
    EXPECT_FALSE(store.pdfDownloadsToPelda());
    // On by default: a stored 2 leaves it on, so it is taken as absent, not as false.
    EXPECT_TRUE(store.jexAnnouncements());
    EXPECT_TRUE(store.autoOCRScreenshots());
}

} // namespace
