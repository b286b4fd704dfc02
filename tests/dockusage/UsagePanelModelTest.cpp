#include "dockusage/DockUsagePreviewModel.h"
#include "dockusage/ProviderPanelModel.h"
#include "dockusage/UsageDates.h"
#include "FakeUsageFetch.h"
#include "infra/UserDefaults.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace rv;
using Case = ProviderUsageProblem::Case;

namespace {

const QDateTime start(QDate(2026, 3, 7), QTime(12, 0), Qt::UTC);

// The usage model behind the window's view models, fed by fetches the test answers.
class UsageWindowRig : public ::testing::Test
{
protected:
    UsageWindowRig() : scheduler(start)
    {
        panel.setScheduler(scheduler);
        panel.setModel(&model);
        preview.setScheduler(scheduler);
        preview.setModel(&model);
        model.setVisible(true);
    }

    QDateTime now() const { return scheduler.wallNow(); }

    void connectWith(DockUsageProvider provider, UsageFetchOutcome outcome)
    {
        model.connectProvider(provider);
        fetch.answer(provider, std::move(outcome));
    }

    ProviderUsageSnapshot reading(QList<ProviderUsageWindow> windows, std::optional<QString> source = std::nullopt) const
    {
        return {std::move(windows), now(), std::move(source)};
    }

    static ProviderUsageWindow window(const QString &id, double used, qint64 seconds = 18000,
                                      std::optional<QDateTime> resetsAt = std::nullopt,
                                      std::optional<QString> group = std::nullopt)
    {
        return {id, used, seconds, resetsAt, group};
    }

    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
    test::FakeFetch fetch;
    DockUsageModel model{defaults, fetch.fetch(), scheduler};
    ProviderPanelModel panel;
    DockUsagePreviewModel preview;
};

struct PanelState
{
    const char *name;
    DockUsageProvider selected;
    // Connects the selected provider and answers its first fetch with this, when set.
    bool connects;
    std::optional<UsageFetchOutcome> answer;
    const char *status;
    bool refreshing;
    bool descriptionAsMessage;
    bool showsConnection;
    const char *connection;
    bool connectionEnabled;
    bool showsDisconnect;
};

class PanelByState : public UsageWindowRig, public ::testing::WithParamInterface<PanelState>
{
};

TEST_P(PanelByState, StatusMessageAndCommands)
{
    const PanelState &state = GetParam();
    model.setSelected(state.selected);
    if (state.connects) {
        model.connectProvider(state.selected);
        if (state.answer)
            fetch.answer(state.selected, *state.answer);
    }
    EXPECT_EQ(panel.status(), QString::fromUtf8(state.status));
    EXPECT_EQ(panel.refreshing(), state.refreshing);
    const auto found = model.problems().find(state.selected);
    EXPECT_EQ(panel.message(), state.descriptionAsMessage ? ProviderPanelModel::connectionDescription(state.selected)
                                                          : found->second.message());
    EXPECT_EQ(panel.showsConnectionCommand(), state.showsConnection);
    if (state.showsConnection) {
        EXPECT_EQ(panel.connectionCommand(), QString::fromUtf8(state.connection));
        EXPECT_EQ(panel.connectionCommandEnabled(), state.connectionEnabled);
    }
    EXPECT_EQ(panel.showsDisconnect(), state.showsDisconnect);
    EXPECT_EQ(panel.wavesCommand(), QStringLiteral("Pausar ondas"));
}

INSTANTIATE_TEST_SUITE_P(
    States, PanelByState,
    ::testing::Values(
        PanelState{"notConnected", DockUsageProvider::claude, false, std::nullopt, "Não conectado", false, true, true,
                   "Conectar", true, false},
        PanelState{"chatGPT", DockUsageProvider::chatGPT, false, std::nullopt, "Sem dados", false, false, false, "", false,
                   false},
        PanelState{"firstReadingRunning", DockUsageProvider::codex, true, std::nullopt, "Atualizando uso", true, true, true,
                   "Atualizar", false, true},
        PanelState{"authorization", DockUsageProvider::grok, true, UsageFetchOutcome(ProviderUsageProblem(Case::authorization)),
                   "Sem dados", false, false, true, "Conectar", true, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProviderPanelTexts, PercentRoundsHalvesAwayFromZeroAndTitlesNameTheGroup)
{
    EXPECT_EQ(ProviderPanelModel::percentText(49.5), QStringLiteral("50% utilizado"));
    EXPECT_EQ(ProviderPanelModel::percentText(0.4), QStringLiteral("0% utilizado"));
    EXPECT_EQ(ProviderPanelModel::windowTitle({QStringLiteral("w"), 1, 604800, std::nullopt, QStringLiteral("Modelos A")}),
              QStringLiteral("Modelos A · Semanal"));
    EXPECT_EQ(ProviderPanelModel::windowTitle({QStringLiteral("f"), 1, 18000, std::nullopt, std::nullopt}),
              QStringLiteral("5 horas"));
}

TEST_F(UsageWindowRig, TheStatusShowsTheRoundedPercentInTheTint)
{
    connectWith(DockUsageProvider::claude, reading({window(QStringLiteral("five_hour"), 49.5)}));
    EXPECT_EQ(panel.status(), QStringLiteral("50% utilizado"));
    EXPECT_TRUE(panel.statusIsPercent());
    EXPECT_EQ(panel.connectionCommand(), QStringLiteral("Atualizar"));
    EXPECT_EQ(panel.message(), QString());
}

TEST_F(UsageWindowRig, TheWavesButtonTogglesTheAnimation)
{
    ASSERT_TRUE(model.animating());
    EXPECT_EQ(panel.wavesSymbol(), QStringLiteral("pause"));
    panel.toggleWaves();
    EXPECT_FALSE(model.animating());
    EXPECT_EQ(panel.wavesCommand(), QStringLiteral("Animar ondas"));
    EXPECT_EQ(panel.wavesSymbol(), QStringLiteral("play"));
    panel.toggleWaves();
    EXPECT_TRUE(model.animating());
}

TEST_F(UsageWindowRig, ACommandActsOnTheProviderSelectedWhenItRuns)
{
    model.setSelected(DockUsageProvider::codex);
    panel.runConnectionCommand();
    EXPECT_TRUE(model.connected().contains(DockUsageProvider::codex));
    EXPECT_EQ(fetch.count(DockUsageProvider::codex), 1);
    model.setSelected(DockUsageProvider::muse);
    panel.runConnectionCommand();
    EXPECT_EQ(fetch.count(DockUsageProvider::muse), 1);
    model.setSelected(DockUsageProvider::codex);
    panel.disconnectProvider();
    EXPECT_FALSE(model.connected().contains(DockUsageProvider::codex));
    EXPECT_TRUE(model.connected().contains(DockUsageProvider::muse));
}

TEST_F(UsageWindowRig, WithoutWindowsOrWithAMissingPickTheMenuHasNothingToShow)
{
    connectWith(DockUsageProvider::claude, reading({}));
    EXPECT_EQ(panel.menuLabel(), QStringLiteral("Janela indisponível"));
    EXPECT_TRUE(panel.menuItems().isEmpty());
    EXPECT_EQ(panel.freshnessLine(), QStringLiteral("Aguardando uma leitura atualizada desta janela."));

    model.refresh(DockUsageProvider::claude, true);
    fetch.answer(DockUsageProvider::claude, reading({window(QStringLiteral("a"), 10), window(QStringLiteral("b"), 20)}));
    model.selectWindow(QStringLiteral("gone"), DockUsageProvider::claude);
    EXPECT_EQ(panel.menuLabel(), QStringLiteral("Janela indisponível"));
    const QVariantList items = panel.menuItems();
    ASSERT_EQ(items.size(), 2);
    for (const QVariant &item : items)
        EXPECT_FALSE(item.toMap().value(QStringLiteral("checked")).toBool());
}

TEST_F(UsageWindowRig, TheMenuListsTheWindowsAndPicksOne)
{
    connectWith(DockUsageProvider::antigravity,
                reading({window(QStringLiteral("a"), 10, 604800, std::nullopt, QStringLiteral("Modelos A")),
                         window(QStringLiteral("b"), 20, 18000)}));
    model.setSelected(DockUsageProvider::antigravity);
    EXPECT_EQ(panel.menuLabel(), QStringLiteral("Modelos A · Semanal"));
    QVariantList items = panel.menuItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).toMap().value(QStringLiteral("action")), QStringLiteral("a"));
    EXPECT_TRUE(items.at(0).toMap().value(QStringLiteral("checked")).toBool());
    EXPECT_EQ(items.at(1).toMap().value(QStringLiteral("label")), QStringLiteral("5 horas"));

    panel.selectWindow(QStringLiteral("b"));
    EXPECT_EQ(model.selectedWindows().at(DockUsageProvider::antigravity), QStringLiteral("b"));
    EXPECT_EQ(panel.menuLabel(), QStringLiteral("5 horas"));
    items = panel.menuItems();
    EXPECT_FALSE(items.at(0).toMap().value(QStringLiteral("checked")).toBool());
    EXPECT_TRUE(items.at(1).toMap().value(QStringLiteral("checked")).toBool());
}

TEST_F(UsageWindowRig, TheResetLineCountsDownAndNeedsAResetDate)
{
    const QDateTime reset = now().addSecs(3 * 3600);
    connectWith(DockUsageProvider::claude, reading({window(QStringLiteral("five_hour"), 42, 18000, reset)}));
    EXPECT_EQ(panel.resetLine(), QStringLiteral("Renova em 3h · ") + usageDates::longText(reset));

    model.refresh(DockUsageProvider::claude, true);
    fetch.answer(DockUsageProvider::claude, reading({window(QStringLiteral("five_hour"), 42)}));
    EXPECT_EQ(panel.resetLine(), QString());
}

TEST_F(UsageWindowRig, AFreshReadingTurnsIntoTheLastSavedOneWithoutAModelChange)
{
    connectWith(DockUsageProvider::claude, reading({window(QStringLiteral("five_hour"), 42)}));
    const QDateTime fetched = now();
    // Nobody looks: no poll, so nothing in the model changes from here on.
    model.setVisible(false);
    EXPECT_EQ(panel.freshnessLine(), QStringLiteral("Atualizado ") + usageDates::longText(fetched));
    EXPECT_EQ(panel.freshnessSymbol(), QStringLiteral("checkmark.circle"));
    EXPECT_EQ(panel.freshnessColour(), QColor::fromRgbF(1, 1, 1, 0.5f));

    panel.setTicking(true);
    QSignalSpy changed(&panel, &ProviderPanelModel::changed);
    scheduler.advance(300);
    EXPECT_EQ(changed.size(), 300);
    EXPECT_EQ(panel.freshnessLine(), QStringLiteral("Última leitura salva ") + usageDates::longText(fetched));
    EXPECT_EQ(panel.freshnessSymbol(), QStringLiteral("clock"));
    EXPECT_EQ(panel.freshnessColour(), QColor::fromRgbF(1.0f, 0.584f, 0.0f, 0.9f));

    panel.setTicking(false);
    scheduler.advance(10);
    EXPECT_EQ(changed.size(), 300);
}

TEST_F(UsageWindowRig, ALocalToolsReadingNamesItsSource)
{
    connectWith(DockUsageProvider::muse, reading({window(QStringLiteral("window"), 5)}, QStringLiteral("Muse CLI")));
    model.setSelected(DockUsageProvider::muse);
    EXPECT_EQ(panel.freshnessLine(), QStringLiteral("Muse CLI · Atualizado ") + usageDates::longText(now()));
}

TEST_F(UsageWindowRig, AReadingWhoseWindowResetIsWaitedFor)
{
    connectWith(DockUsageProvider::claude, reading({window(QStringLiteral("five_hour"), 42, 18000, now().addSecs(2))}));
    model.setVisible(false);
    scheduler.advance(3);
    EXPECT_TRUE(panel.hasReading());
    EXPECT_EQ(panel.freshnessLine(), QStringLiteral("Aguardando uma leitura atualizada desta janela."));
    EXPECT_EQ(panel.status(), QStringLiteral("Sem dados"));
}

TEST_F(UsageWindowRig, ARateLimitShowsTheNextAttemptUntilItsTime)
{
    const QDateTime retry = now().addSecs(300);
    connectWith(DockUsageProvider::claude, ProviderUsageProblem::rateLimited(retry));
    model.setVisible(false);
    const QString message = ProviderUsageProblem::rateLimited(retry).message();
    EXPECT_EQ(panel.message(), message);
    EXPECT_EQ(panel.retryLine(), QStringLiteral("Nova tentativa · ") + usageDates::shortText(retry));
    panel.setTicking(true);
    QSignalSpy changed(&panel, &ProviderPanelModel::changed);
    scheduler.advance(301);
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(panel.retryLine(), QString());
    EXPECT_EQ(panel.message(), message);
}

struct DateCase
{
    const char *language;
    const char *longText;
    const char *shortText;
};

class UsageDateTexts : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(UsageDateTexts, FollowTheInterfaceLanguage)
{
    UserDefaults::standard().setValue(QStringLiteral("rodudovirer.language"), QString::fromLatin1(GetParam().language));
    const QDateTime date(QDate(2026, 3, 7), QTime(15, 5), Qt::LocalTime);
    EXPECT_EQ(usageDates::longText(date), QString::fromUtf8(GetParam().longText));
    EXPECT_EQ(usageDates::shortText(date), QString::fromUtf8(GetParam().shortText));
}

INSTANTIATE_TEST_SUITE_P(Languages, UsageDateTexts,
                         ::testing::Values(DateCase{"en", "Mar 7, 3:05 PM", "3:05 PM"},
                                           DateCase{"pt", "7 de mar., 15:05", "15:05"}),
                         [](const auto &info) { return std::string(info.param.language); });

// The stage and the footer.

QVariantMap iconOf(const DockUsagePreviewModel &preview, const QString &provider)
{
    for (const QVariant &icon : preview.icons()) {
        if (icon.toMap().value(QStringLiteral("provider")) == provider)
            return icon.toMap();
    }
    return {};
}

TEST_F(UsageWindowRig, EveryProviderHasAnIconAndOnlyAnActiveWindowOrASnapshotMovesThem)
{
    connectWith(DockUsageProvider::claude, reading({window(QStringLiteral("five_hour"), 42, 18000, now().addSecs(3 * 3600))}));
    const QVariantList icons = preview.icons();
    ASSERT_EQ(icons.size(), 6);
    const QVariantMap claude = iconOf(preview, QStringLiteral("claude"));
    EXPECT_TRUE(claude.value(QStringLiteral("hasPercent")).toBool());
    EXPECT_EQ(claude.value(QStringLiteral("percent")).toDouble(), 42);
    EXPECT_EQ(claude.value(QStringLiteral("countdown")), QStringLiteral("3h"));
    EXPECT_FALSE(claude.value(QStringLiteral("stale")).toBool());
    const QVariantMap grok = iconOf(preview, QStringLiteral("grok"));
    EXPECT_FALSE(grok.value(QStringLiteral("hasPercent")).toBool());
    EXPECT_EQ(grok.value(QStringLiteral("countdown")), QString());
    EXPECT_EQ(grok.value(QStringLiteral("name")), QStringLiteral("Grok"));

    ASSERT_TRUE(model.animating());
    ASSERT_TRUE(model.visible());
    preview.setWindowActive(false);
    for (const QVariant &icon : preview.icons())
        EXPECT_FALSE(icon.toMap().value(QStringLiteral("moving")).toBool());
    preview.setSnapshot(true);
    for (const QVariant &icon : preview.icons())
        EXPECT_TRUE(icon.toMap().value(QStringLiteral("moving")).toBool());
    preview.setSnapshot(false);
    preview.setWindowActive(true);
    EXPECT_TRUE(iconOf(preview, QStringLiteral("codex")).value(QStringLiteral("moving")).toBool());
    model.setAnimating(false);
    EXPECT_FALSE(iconOf(preview, QStringLiteral("codex")).value(QStringLiteral("moving")).toBool());
}

TEST_F(UsageWindowRig, AClickSelectsAndTheGlowFollowsHoverLiftsUnlessMotionIsReduced)
{
    preview.select(QStringLiteral("codex"));
    EXPECT_EQ(model.selected(), DockUsageProvider::codex);
    EXPECT_EQ(preview.glowColour(), dockUsageProvider::tint(DockUsageProvider::codex));
    EXPECT_TRUE(iconOf(preview, QStringLiteral("codex")).value(QStringLiteral("selected")).toBool());
    EXPECT_EQ(iconOf(preview, QStringLiteral("codex")).value(QStringLiteral("dotColour")).value<QColor>(),
              dockUsageProvider::tint(DockUsageProvider::codex));
    EXPECT_EQ(iconOf(preview, QStringLiteral("claude")).value(QStringLiteral("nameOpacity")).toDouble(), 0.4);

    preview.hover(QStringLiteral("muse"), true);
    EXPECT_EQ(iconOf(preview, QStringLiteral("muse")).value(QStringLiteral("lift")).toDouble(), 6);
    preview.hover(QStringLiteral("grok"), false);
    EXPECT_EQ(iconOf(preview, QStringLiteral("muse")).value(QStringLiteral("lift")).toDouble(), 0);

    preview.setReduceMotion(true);
    preview.hover(QStringLiteral("muse"), true);
    EXPECT_EQ(iconOf(preview, QStringLiteral("muse")).value(QStringLiteral("lift")).toDouble(), 0);
    preview.select(QStringLiteral("muse"));
    EXPECT_EQ(model.selected(), DockUsageProvider::muse);
    EXPECT_EQ(preview.glowColour(), dockUsageProvider::tint(DockUsageProvider::muse));
}

TEST_F(UsageWindowRig, TheDockButtonFollowsTheBadgesAndANoticeReplacesTheFooterLine)
{
    EXPECT_EQ(preview.dockButtonText(), QStringLiteral("Mostrar no Dock"));
    EXPECT_EQ(preview.dockButtonSymbol(), QStringLiteral("dock.rectangle"));
    model.setDockEnabled(true);
    EXPECT_EQ(preview.dockButtonText(), QStringLiteral("Ocultar do Dock"));
    EXPECT_EQ(preview.dockButtonSymbol(), QStringLiteral("stop.circle"));

    const QString footer = QStringLiteral("Percentual da cota usada · continua no Dock ao fechar esta janela");
    EXPECT_EQ(preview.noticeLine(), footer);
    model.setNotice(QStringLiteral("Conecte um serviço antes de mostrar o uso no Dock."));
    EXPECT_EQ(preview.noticeLine(), QStringLiteral("Conecte um serviço antes de mostrar o uso no Dock."));
    model.setNotice(std::nullopt);
    EXPECT_EQ(preview.noticeLine(), footer);
}

} // namespace
