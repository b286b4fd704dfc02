#include "call/CallApps.h"
#include "call/CallWatcher.h"
#include "infra/UserDefaults.h"
#include "l10n/L10n.h"
#include "support/TempFolder.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace rv;

namespace {

struct FallbackCase
{
    const char *id;
    std::optional<QString> name;
    friend void PrintTo(const FallbackCase &c, std::ostream *os) { *os << '"' << c.id << '"'; }
};

class FallbackName : public ::testing::TestWithParam<FallbackCase>
{
};

TEST_P(FallbackName, TakesTheFirstMeaningfulPieceCapitalised)
{
    EXPECT_EQ(CallApps::fallbackName(QString::fromUtf8(GetParam().id)), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FallbackName,
    ::testing::Values(FallbackCase{"org.example.recorder", QStringLiteral("Example")},
                      FallbackCase{"net.studio.capture", QStringLiteral("Studio")},
                      FallbackCase{"app.dev", QStringLiteral("App")},
                      FallbackCase{"audacity", QStringLiteral("Audacity")},
                      FallbackCase{"com.ßtudio", QStringLiteral("SStudio")},
                      FallbackCase{"...", std::nullopt}, FallbackCase{"", std::nullopt}),
    [](const ::testing::TestParamInfo<FallbackCase> &info) {
        return "case" + std::to_string(info.index);
    });

TEST(CallAppsNames, FoldHelpersSkipNoiseCollapseRepeatsAndAskOnlyForUnknownOnes)
{
    QStringList asked;
    const CallApps::Resolver resolve = [&](const QString &id) -> std::optional<QString> {
        asked.append(id);
        if (id == QLatin1String("org.gnome.SoundRecorder"))
            return QStringLiteral("Gravador de som");
        if (id == QLatin1String("org.example.recorder"))
            return QString();
        return std::nullopt;
    };
    const QStringList ids{QStringLiteral("zoom"),
                          QStringLiteral("pipewire"),
                          QStringLiteral("speech-dispatcher-helper"),
                          QStringLiteral("firefox-bin"),
                          QStringLiteral("firefox"),
                          QStringLiteral("WebKitGPUProcess"),
                          QStringLiteral("WebKitWebProcess"),
                          QStringLiteral("org.gnome.SoundRecorder"),
                          QStringLiteral("org.example.recorder"),
                          QStringLiteral("..."),
                          QStringLiteral("zoom")};
    EXPECT_EQ(CallApps::names(ids, resolve),
              (QStringList{QStringLiteral("Zoom"), QStringLiteral("Firefox"), QStringLiteral("Web"),
                           QStringLiteral("Gravador de som"), QStringLiteral("Example")}));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("org.gnome.SoundRecorder"), QStringLiteral("org.example.recorder"),
                                  QStringLiteral("...")}));
    EXPECT_TRUE(CallApps::names({}, resolve).isEmpty());
}

TEST(CallAppsNames, RunningAppNameReadsTheDesktopEntryInTheInterfaceLanguage)
{
    UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("pt"));
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    test::TempFolder unused;
    QDir().mkpath(applications);
    QFile entry(applications + QStringLiteral("/org.example.Recorder.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Recorder\nName[pt_BR]=Gravador\n"
                "[Desktop Action New]\nName[pt]=Novo\n");
    entry.close();

    EXPECT_EQ(CallApps::runningAppName(QStringLiteral("org.example.Recorder")), QStringLiteral("Gravador"));
    EXPECT_EQ(CallApps::runningAppName(QStringLiteral("org.example.Missing")), std::nullopt);
    EXPECT_EQ(CallApps::runningAppName(QStringLiteral("../applications/org.example.Recorder")), std::nullopt);
}

struct LabelCase
{
    const char *name;
    QStringList apps;
    bool muted;
    bool discreet;
    QString expected;
    friend void PrintTo(const LabelCase &c, std::ostream *os) { *os << c.name; }
};

class PillLabel : public ::testing::TestWithParam<LabelCase>
{
};

TEST_P(PillLabel, FollowsMuteDiscretionAndTheNumberOfApps)
{
    UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QStringLiteral("pt"));
    const LabelCase &c = GetParam();
    EXPECT_EQ(CallWatcher::label(c.apps, c.muted, c.discreet), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PillLabel,
    ::testing::Values(
        LabelCase{"mutedWins", {QStringLiteral("Zoom")}, true, false, QStringLiteral("Mudo")},
        LabelCase{"mutedDiscreet", {}, true, true, QStringLiteral("Mudo")},
        LabelCase{"oneName", {QStringLiteral("Zoom")}, false, false, QStringLiteral("Zoom")},
        LabelCase{"threeApps", {QStringLiteral("Zoom"), QStringLiteral("Slack"), QStringLiteral("OBS")}, false, false,
                  QStringLiteral("3 apps")},
        LabelCase{"discreetHidesNames", {QStringLiteral("Zoom")}, false, true, QStringLiteral("Microfone")},
        LabelCase{"noName", {}, false, false, QStringLiteral("Microfone")}),
    [](const ::testing::TestParamInfo<LabelCase> &info) { return std::string(info.param.name); });

} // namespace
