/*
 * Checks the model behind one onboarding page: how the page enters, how it is arranged and what it
 * says. The entrance depends on whether the page has appeared, on reduced motion and on the window
 * being active. The arrangement follows the width and the wide flag, and the texts follow the step
 * and the language. Settings are applied to a fresh model before its values are read, and no view
 * is involved.
 */
#include "onboarding/WelcomeStepModel.h"

#include "notch/InLanguage.h"

#include <QSignalSpy>
#include <QVariantMap>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// The first three flags are the situation and the last three values the expected entrance.
// `offset` is how far the page still stands from its resting place, so 0 means it has arrived.
struct EntranceCase
{
    const char *name;
    bool reduceMotion;
    bool windowActive;
    bool appeared;
    double opacity;
    double offset;
    bool springs;
};

void PrintTo(const EntranceCase &c, std::ostream *out)
{
    *out << c.name;
}

class WelcomeEntrance : public ::testing::TestWithParam<EntranceCase>
{
};

TEST_P(WelcomeEntrance, RisesInWithTheSpringUnlessMotionIsReducedOrTheWindowInactive)
{
    const EntranceCase &c = GetParam();
    WelcomeStepModel model;
    model.setReduceMotion(c.reduceMotion);
    model.setWindowActive(c.windowActive);
    // Without appear() the model stays in its starting pose, which is what the "BeforeItShows"
    // rows look at.
    if (c.appeared)
        model.appear();
    EXPECT_EQ(model.entranceOpacity(), c.opacity);
    EXPECT_EQ(model.entranceOffset(), c.offset);
    EXPECT_EQ(model.springs(), c.springs);
}

// Normally the page starts at opacity 0 and offset 12 and ends at 1 and 0. With reduced motion the
// offset is 0 from the start, so only the opacity changes. The inactive window ends in the same
// place as the active one but without springs.
INSTANTIATE_TEST_SUITE_P(States, WelcomeEntrance,
                         ::testing::Values(EntranceCase{"BeforeItShows", false, true, false, 0, 12, true},
                                           EntranceCase{"Shown", false, true, true, 1, 0, true},
                                           EntranceCase{"ReduceMotionBeforeItShows", true, true, false, 0, 0, false},
                                           EntranceCase{"ReduceMotionShown", true, true, true, 1, 0, false},
                                           EntranceCase{"InactiveWindowShown", false, false, true, 1, 0, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WelcomeArrangementModel, WideStandsSideBySideAndNarrowStacksAtFullWidth)
{
    WelcomeStepModel model;
    model.setAvailableWidth(652);
    EXPECT_EQ(model.columns(), 1);
    EXPECT_EQ(model.spacing(), 26);
    EXPECT_EQ(model.introductionWidth(), 652);
    EXPECT_EQ(model.headlineSize(), 36);

    // Attached after the first width was set, so the expected 2 is one signal for the wide flag
    // and one for the new width.
    QSignalSpy layout(&model, &WelcomeStepModel::layoutChanged);
    model.setWide(true);
    model.setAvailableWidth(848);
    EXPECT_EQ(layout.count(), 2);
    EXPECT_EQ(model.columns(), 2);
    EXPECT_EQ(model.spacing(), 38);
    // In two columns the introduction no longer takes the full width: of 848 it gets 332, and
    // after the spacing of 38 there remain 478 for the other column.
    EXPECT_EQ(model.introductionWidth(), 332);
    EXPECT_EQ(model.headlineSize(), 43);
}

struct StepTextCase
{
    const char *language;
    bool secondStep;
    const char *eyebrow;
    const char *symbol;
    const char *headlineAccessible;
    int benefits;
};

// The rows get no names of their own below and are numbered by googletest, so this text is what
// tells them apart in a failure.
void PrintTo(const StepTextCase &c, std::ostream *out)
{
    *out << c.language << (c.secondStep ? " second" : " welcome");
}

class WelcomeStepTexts : public ::testing::TestWithParam<StepTextCase>
{
};

TEST_P(WelcomeStepTexts, FollowTheStepAndTheLanguage)
{
    const StepTextCase &c = GetParam();
    const test::InLanguage language(c.language);
    WelcomeStepModel model;
    model.setSecondStep(c.secondStep);
    EXPECT_EQ(model.eyebrow(), QString::fromUtf8(c.eyebrow));
    EXPECT_EQ(model.eyebrowSymbol(), QLatin1String(c.symbol));
    EXPECT_EQ(model.headlineAccessible(), QString::fromUtf8(c.headlineAccessible));
    EXPECT_EQ(model.benefits().size(), c.benefits);
    // The privacy text must not name another platform, on either step and in either language.
    EXPECT_FALSE(model.privacyCard().value(QStringLiteral("body")).toString().contains(QLatin1String("Mac")));
}

// The step decides the symbol and the number of benefits, 3 on the welcome and 0 on the second
// step; the language changes only the words.
INSTANTIATE_TEST_SUITE_P(
    Steps, WelcomeStepTexts,
    ::testing::Values(StepTextCase{"pt", false, "UM NOVO CANTINHO NO SEU COMPUTADOR", "sparkle",
                                   "Pequena ilha. Grandes ideias.", 3},
                      StepTextCase{"en", false, "A NEW LITTLE HOME ON YOUR COMPUTER", "sparkle",
                                   "Little island. Big ideas.", 3},
                      StepTextCase{"pt", true, "SEU COMPUTADOR. SUAS ESCOLHAS.", "lock.shield",
                                   "Pode entrar. Você tem a chave.", 0},
                      StepTextCase{"en", true, "YOUR COMPUTER. YOUR CHOICES.", "lock.shield",
                                   "Come on in. You hold the key.", 0}));

} // namespace
