#include "focus/FocusSectionModel.h"
#include "focus/FocusTesting.h"
#include "notch/InLanguage.h"
#include "ui/Theme.h"

#include <QJsonDocument>

namespace {

using namespace rv;
using test::InLanguage;
using Phase = FocusModel::FocusPhase;

// The focus tab's view model over a timer on the test's clock.
class FocusSection : public test::FocusModelTest
{
protected:
    FocusSectionModel &makeSection()
    {
        if (!model)
            makeModel();
        section = std::make_unique<FocusSectionModel>(scheduler);
        section->setFocus(model.get());
        return *section;
    }

    // Today's record as the focus file would hold it.
    void writeToday(FocusDay today)
    {
        FocusState state;
        state.days.insert(FocusModel::dayKey(scheduler.wallNow(), QTimeZone("Europe/Lisbon")), today);
        writeFile(QJsonDocument(QJsonObject{{QStringLiteral("schema"), FocusModel::schema},
                                            {QStringLiteral("payload"), toJson(state)}})
                      .toJson(QJsonDocument::Compact));
    }

    // Completes `count` focus phases in a row, skipping the breaks between them.
    void completeFocusPhases(int count)
    {
        for (int index = 0; index < count; ++index) {
            runOut();
            model->skip();
        }
    }

    QStringList dots() const
    {
        QStringList dots;
        for (const QVariant &lit : section->dots())
            dots.append(lit.toBool() ? QStringLiteral("●") : QStringLiteral("○"));
        return dots;
    }

    InLanguage portuguese{"pt"};
    std::unique_ptr<FocusSectionModel> section;
};

TEST_F(FocusSection, TheRingReadsThePhaseAndTheTimeLeft)
{
    FocusSectionModel &view = makeSection();
    EXPECT_EQ(view.trim(), FocusSectionModel::minimumTrim);
    model->start();
    scheduler.advance(47);
    EXPECT_EQ(view.ringAccessibleText(), QStringLiteral("Foco, 24:13"));
    EXPECT_EQ(view.phaseName(), QStringLiteral("FOCO"));
    InLanguage english("en");
    EXPECT_EQ(view.ringAccessibleText(), QStringLiteral("Focus, 24:13"));
    scheduler.advance(750 - 47);
    EXPECT_DOUBLE_EQ(view.trim(), 0.5);
}

TEST_F(FocusSection, TheLongBreaksNameIsUpperCased)
{
    makeModel().setConfig(FocusConfig{25, 5, 15, 1});
    FocusSectionModel &view = makeSection();
    runOut();
    ASSERT_EQ(model->phase(), Phase::LongBreak);
    EXPECT_EQ(view.phaseName(), QStringLiteral("PAUSA LONGA"));
    EXPECT_EQ(view.ringAccessibleText(), QStringLiteral("Pausa longa, 15:00"));
    InLanguage english("en");
    EXPECT_EQ(view.phaseName(), QStringLiteral("LONG BREAK"));
}

TEST_F(FocusSection, TheRingTakesThePhasesColours)
{
    FocusSectionModel &view = makeSection();
    EXPECT_EQ(view.ringColors(), (QVariantList{Theme::violet(), Theme::cyan(), Theme::violet()}));
    EXPECT_EQ(view.ringGlow(), Theme::accent());
    model->skip();
    ASSERT_EQ(model->phase(), Phase::ShortBreak);
    EXPECT_EQ(view.ringColors(), (QVariantList{Theme::cyan(), Theme::withOpacity(Theme::cyan(), 0.5), Theme::cyan()}));
    EXPECT_EQ(view.ringGlow(), Theme::cyan());
}

TEST_F(FocusSection, AFocusPhaseRunningOutIsCelebratedForTwoSecondsAndAFifth)
{
    FocusSectionModel &view = makeSection();
    runOut();
    EXPECT_EQ(view.celebration(), QStringLiteral("Foco fechado! Pausa merecida."));
    // The timer is already in its break: the mascot takes the break's colour.
    EXPECT_EQ(view.ringGlow(), Theme::cyan());
    scheduler.advance(2.19);
    EXPECT_EQ(view.celebration(), QStringLiteral("Foco fechado! Pausa merecida."));
    scheduler.advance(0.01);
    EXPECT_TRUE(view.celebration().isEmpty());
}

TEST_F(FocusSection, ABreakRunningOutIsCelebratedInTheFocusColour)
{
    FocusSectionModel &view = makeSection();
    model->skip();
    runOut();
    EXPECT_EQ(view.celebration(), QStringLiteral("Pausa feita. Você voltou."));
    EXPECT_EQ(view.ringGlow(), Theme::accent());
    InLanguage english("en");
    runOut();
    EXPECT_EQ(view.celebration(), QStringLiteral("Focus done! You earned a break."));
}

TEST_F(FocusSection, SkipResetAndAnEndBeforeTheTabOpenedAreNotCelebrated)
{
    makeModel();
    runOut();
    FocusSectionModel &view = makeSection();
    EXPECT_TRUE(view.celebration().isEmpty());
    model->start();
    model->skip();
    model->start();
    scheduler.advance(10);
    model->reset();
    EXPECT_TRUE(view.celebration().isEmpty());
    EXPECT_EQ(view.moodText(), QStringLiteral("Bora domar essa tarefa?"));
}

TEST_F(FocusSection, TheWaitGoesWithTheTab)
{
    makeSection();
    model->start();
    scheduler.advance(double(model->remaining()));
    const std::size_t withWait = scheduler.pendingCount();
    section.reset();
    EXPECT_EQ(scheduler.pendingCount(), withWait - 1);
}

TEST_F(FocusSection, TheSessionLabelShowsOnlyWhenThereIsOne)
{
    FocusSectionModel &view = makeSection();
    EXPECT_FALSE(view.showsSessionLabel());
    model->setSessionLabel(QStringLiteral("Relatório"));
    EXPECT_TRUE(view.showsSessionLabel());
}

struct ControlsCase
{
    const char *name;
    void (*reach)(FocusModel &focus, test::FocusModelTest &test);
    const char *moodSymbol;
    const char *moodText;
    bool presets;
    const char *primary;
};

void PrintTo(const ControlsCase &c, std::ostream *out)
{
    *out << c.name;
}

class FocusControls : public FocusSection, public ::testing::WithParamInterface<ControlsCase>
{
};

TEST_P(FocusControls, FollowTheTimer)
{
    const ControlsCase &c = GetParam();
    FocusSectionModel &view = makeSection();
    c.reach(*model, *this);
    EXPECT_EQ(view.moodSymbol(), QLatin1String(c.moodSymbol));
    EXPECT_EQ(view.moodSymbolColor(), view.ringGlow());
    EXPECT_EQ(view.moodText(), QString::fromUtf8(c.moodText));
    EXPECT_EQ(view.moodTextColor(), Theme::withOpacity(Qt::white, 0.62));
    EXPECT_EQ(view.showsPresets(), c.presets);
    EXPECT_EQ(view.primaryTitle(), QLatin1String(c.primary));
}

INSTANTIATE_TEST_SUITE_P(
    States, FocusControls,
    ::testing::Values(
        ControlsCase{"IdleFocus", [](FocusModel &, test::FocusModelTest &) {}, "sparkles", "Bora domar essa tarefa?",
                     true, "Iniciar"},
        ControlsCase{"Running", [](FocusModel &focus, test::FocusModelTest &) { focus.start(); }, "bolt.fill",
                     "Modo túnel ligado.", false, "Pausar"},
        ControlsCase{"PausedInFocus",
                     [](FocusModel &focus, test::FocusModelTest &) {
                         focus.start();
                         focus.pause();
                     },
                     "sparkles", "Bora domar essa tarefa?", true, "Iniciar"},
        ControlsCase{"RunningBreak",
                     [](FocusModel &focus, test::FocusModelTest &) {
                         focus.skip();
                         focus.start();
                     },
                     "bolt.fill", "Modo túnel ligado.", false, "Pausar"},
        ControlsCase{"IdleBreak", [](FocusModel &focus, test::FocusModelTest &) { focus.skip(); },
                     "cup.and.saucer.fill", "Pausa sem culpa.", false, "Iniciar"},
        ControlsCase{"PausedBreak",
                     [](FocusModel &focus, test::FocusModelTest &) {
                         focus.skip();
                         focus.start();
                         focus.pause();
                     },
                     "cup.and.saucer.fill", "Pausa sem culpa.", false, "Iniciar"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FocusSection, WhileCelebratingTheMoodPillShowsTheLine)
{
    FocusSectionModel &view = makeSection();
    runOut();
    EXPECT_EQ(view.moodSymbol(), QStringLiteral("party.popper.fill"));
    EXPECT_EQ(view.moodSymbolColor(), Theme::magenta());
    EXPECT_EQ(view.moodText(), QStringLiteral("Foco fechado! Pausa merecida."));
    EXPECT_EQ(view.moodTextColor(), Theme::withOpacity(Qt::white, 0.92));
    EXPECT_EQ(view.moodFill(), Theme::withOpacity(Theme::magenta(), 0.13));
    EXPECT_EQ(view.moodBorder(), Theme::withOpacity(Theme::magenta(), 0.3));
    // The rest follows the timer, idle in its break.
    EXPECT_FALSE(view.showsPresets());
    EXPECT_EQ(view.primaryTitle(), QStringLiteral("Iniciar"));
    scheduler.advance(FocusSectionModel::celebrationSeconds);
    EXPECT_EQ(view.moodText(), QStringLiteral("Pausa sem culpa."));
}

TEST_F(FocusSection, PresetsSelectTheFocusLength)
{
    FocusSectionModel &view = makeSection();
    const auto selected = [&] {
        QList<qint64> minutes;
        for (const QVariant &chip : view.presets()) {
            if (chip.toMap().value(QStringLiteral("selected")).toBool())
                minutes.append(chip.toMap().value(QStringLiteral("minutes")).toLongLong());
        }
        return minutes;
    };
    QList<qint64> all;
    for (const QVariant &chip : view.presets())
        all.append(chip.toMap().value(QStringLiteral("minutes")).toLongLong());
    EXPECT_EQ(all, (QList<qint64>{15, 25, 45, 50}));
    EXPECT_EQ(selected(), QList<qint64>{25});
    EXPECT_EQ(view.presets().at(2).toMap().value(QStringLiteral("accessibilityLabel")), QStringLiteral("45 minutos"));

    model->start();
    model->pause();
    model->setFocusMinutes(45);
    EXPECT_EQ(selected(), QList<qint64>{45});
    EXPECT_EQ(model->remaining(), 2700);
    model->setFocusMinutes(30);
    EXPECT_TRUE(selected().isEmpty());
}

struct DotsCase
{
    const char *name;
    qint64 cycles;
    int streak;
    qsizetype count;
    qsizetype lit;
};

void PrintTo(const DotsCase &c, std::ostream *out)
{
    *out << c.name;
}

class CycleDots : public FocusSection, public ::testing::WithParamInterface<DotsCase>
{
};

// Past 32 cycles the row stops at 32 dots: the count comes unchecked from the focus file.
TEST_P(CycleDots, LightOnePerFocusPhaseOfTheCycle)
{
    const DotsCase &c = GetParam();
    makeModel().setConfig(FocusConfig{1, 1, 1, c.cycles});
    makeSection();
    completeFocusPhases(c.streak);
    ASSERT_EQ(model->focusStreak(), c.streak);
    const QStringList row = dots();
    EXPECT_EQ(row.size(), c.count);
    EXPECT_EQ(row.count(QStringLiteral("●")), c.lit);
    EXPECT_EQ(row.mid(0, c.lit), QStringList(c.lit, QStringLiteral("●")));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CycleDots,
    ::testing::Values(DotsCase{"ThreeOfFour", 4, 3, 4, 3}, DotsCase{"NoCycles", 0, 0, 1, 0},
                      DotsCase{"OneCycleNeverLights", 1, 0, 1, 0}, DotsCase{"ThirtyTwo", 32, 5, 32, 5},
                      DotsCase{"AMillionAreThirtyTwo", 1000000, 3, 32, 3},
                      DotsCase{"AMillionPastTheRow", 1000000, 34, 32, 32}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FocusSection, TodaysTotalsCountWholeMinutes)
{
    writeToday(FocusDay{2, 3000});
    FocusSectionModel &view = makeSection();
    EXPECT_EQ(view.totalsText(), QStringLiteral("2 hoje · 50 min"));
    InLanguage english("en");
    EXPECT_EQ(view.totalsText(), QStringLiteral("2 today · 50 min"));
}

TEST_F(FocusSection, AMinuteAndFiftyNineSecondsCountAsOneMinute)
{
    writeToday(FocusDay{1, 119});
    EXPECT_EQ(makeSection().totalsText(), QStringLiteral("1 hoje · 1 min"));
}

TEST_F(FocusSection, SwitchesLightWhenOn)
{
    FocusSectionModel &view = makeSection();
    const auto entry = [&](int index) { return view.switches().at(index).toMap(); };
    EXPECT_EQ(entry(0).value(QStringLiteral("title")), QStringLiteral("Não perturbe"));
    EXPECT_EQ(entry(0).value(QStringLiteral("symbol")), QStringLiteral("moon.fill"));
    EXPECT_EQ(entry(1).value(QStringLiteral("symbol")), QStringLiteral("speaker.wave.2.fill"));
    EXPECT_EQ(entry(1).value(QStringLiteral("color")).value<QColor>(), Theme::cyan());
    EXPECT_EQ(entry(2).value(QStringLiteral("symbol")), QStringLiteral("hand.tap.fill"));

    view.flip(QStringLiteral("sound"));
    EXPECT_FALSE(model->soundOn());
    EXPECT_EQ(fileValue({"payload", "soundOn"}), QJsonValue(false));
    EXPECT_EQ(entry(1).value(QStringLiteral("symbol")), QStringLiteral("speaker.slash.fill"));
    EXPECT_EQ(entry(1).value(QStringLiteral("color")).value<QColor>(), Theme::withOpacity(Qt::white, 0.4));
    view.flip(QStringLiteral("quiet"));
    EXPECT_TRUE(model->quietDuringFocus());
    EXPECT_EQ(entry(0).value(QStringLiteral("color")).value<QColor>(), Theme::cyan());
}

// No haptic engine on this desktop: the switch shows off and unavailable, a flip changes nothing,
// and a note under the switches says why.
TEST_F(FocusSection, TheVibrateSwitchIsUnavailableAndSaysSo)
{
    FocusSectionModel &view = makeSection();
    model->setHapticsOn(true);
    const QVariantMap haptics = view.switches().at(2).toMap();
    EXPECT_EQ(haptics.value(QStringLiteral("name")), QStringLiteral("haptics"));
    EXPECT_FALSE(haptics.value(QStringLiteral("available")).toBool());
    EXPECT_FALSE(haptics.value(QStringLiteral("on")).toBool());
    EXPECT_EQ(haptics.value(QStringLiteral("color")).value<QColor>(), Theme::withOpacity(Qt::white, 0.2));
    for (int index : {0, 1})
        EXPECT_TRUE(view.switches().at(index).toMap().value(QStringLiteral("available")).toBool());
    EXPECT_EQ(view.switchesNote(), QStringLiteral("Vibrar não está disponível neste sistema."));

    view.flip(QStringLiteral("haptics"));
    EXPECT_TRUE(model->hapticsOn());
    model->setHapticsOn(false);
    view.flip(QStringLiteral("haptics"));
    EXPECT_FALSE(model->hapticsOn());
}

TEST_F(FocusSection, SkippingAFocusPhaseCreditsNothingAndIsNotCelebrated)
{
    FocusSectionModel &view = makeSection();
    model->start();
    scheduler.advance(60);
    model->skip();
    EXPECT_EQ(model->phase(), Phase::ShortBreak);
    EXPECT_EQ(view.totalsText(), QStringLiteral("0 hoje · 0 min"));
    EXPECT_TRUE(view.celebration().isEmpty());
}

} // namespace
