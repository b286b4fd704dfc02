#include "home/HomeCompanion.h"
#include "home/HomeMood.h"
#include "notch/InLanguage.h"
#include "ui/OnboardingStyle.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace rv;
using test::InLanguage;

struct MoodCase
{
    HomeMood mood;
    const char *greeting;
    const char *detail;
    const char *englishGreeting;
    QColor tint;
    CompanionPerformance performance;
};

void PrintTo(const MoodCase &c, std::ostream *out)
{
    *out << c.greeting;
}

class HomeMoodRow : public ::testing::TestWithParam<MoodCase>
{
};

TEST_P(HomeMoodRow, GreetsTintsAndPlaysAsTheTableSays)
{
    const MoodCase &c = GetParam();
    {
        InLanguage portuguese("pt");
        EXPECT_EQ(homeMood::greeting(c.mood), QString::fromUtf8(c.greeting));
        EXPECT_EQ(homeMood::detail(c.mood), QString::fromUtf8(c.detail));
    }
    {
        InLanguage english("en");
        EXPECT_EQ(homeMood::greeting(c.mood), QString::fromUtf8(c.englishGreeting));
    }
    EXPECT_EQ(homeMood::tint(c.mood), c.tint);
    EXPECT_EQ(homeMood::tint(c.mood).alphaF(), 1.0);
    EXPECT_EQ(homeMood::performance(c.mood), c.performance);
}

const QColor peach = QColor::fromRgbF(1.0, 0.76, 0.55);
const QColor rose = QColor::fromRgbF(1.0, 0.64, 0.75);

INSTANTIATE_TEST_SUITE_P(
    Table, HomeMoodRow,
    ::testing::Values(
        MoodCase{HomeMood::Ready, "Oi. Bora criar?", "Seu cantinho, bem aqui.", "Hi. Ready to create?",
                 OnboardingStyle::lilac(), CompanionPerformance::Hello},
        MoodCase{HomeMood::Music, "No seu ritmo.", "Sua trilha. Suas ideias.", "At your own pace.",
                 OnboardingStyle::mint(), CompanionPerformance::Dance},
        MoodCase{HomeMood::Focus, "Um passo de cada vez.", "Um espaço para se concentrar.", "One step at a time.",
                 OnboardingStyle::lilac(), CompanionPerformance::Calm},
        MoodCase{HomeMood::Rest, "Respira. Faz parte.", "Uma pausa para a próxima ideia.", "Breathe. It's part of it.",
                 peach, CompanionPerformance::Rest},
        MoodCase{HomeMood::Live, "Por aqui, sem interromper.", "Seu microfone ou câmera está em uso.",
                 "Right here, without interrupting.", OnboardingStyle::mint(), CompanionPerformance::Calm},
        MoodCase{HomeMood::Muted, "Por aqui, sem interromper.", "Microfone mudo. Você tem o controle.",
                 "Right here, without interrupting.", rose, CompanionPerformance::Calm}));

TEST(HomeMood, SixCasesInOrder)
{
    EXPECT_EQ(homeMood::allCases(), (QList<HomeMood>{HomeMood::Ready, HomeMood::Music, HomeMood::Focus, HomeMood::Rest,
                                                     HomeMood::Live, HomeMood::Muted}));
}

struct CompanionCase
{
    const char *name;
    HomeMood mood;
    bool delighted;
    int petToken;
    bool visible;
    bool motionEnabled;
    const char *performance;
    bool active;
};

class HomeCompanionState : public ::testing::TestWithParam<CompanionCase>
{
};

TEST_P(HomeCompanionState, PlaysAndMovesAsTheHomeAllows)
{
    const CompanionCase &c = GetParam();
    HomeCompanion companion;
    companion.setMood(c.mood);
    companion.setDelighted(c.delighted);
    companion.setPetToken(c.petToken);
    companion.setVisible(c.visible);
    companion.setMotionEnabled(c.motionEnabled);
    EXPECT_EQ(companion.performance(), QLatin1String(c.performance));
    EXPECT_EQ(companion.active(), c.active);
    EXPECT_EQ(companion.tint(), homeMood::tint(c.mood));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HomeCompanionState,
    ::testing::Values(CompanionCase{"SeenWithMotionPlaysTheMood", HomeMood::Music, false, 0, true, true, "dance", true},
                      CompanionCase{"DelightedGigglesInAnyMood", HomeMood::Muted, true, 1, true, true, "giggle", true},
                      CompanionCase{"DelightedRestGiggles", HomeMood::Rest, true, 3, true, true, "giggle", true},
                      CompanionCase{"PettedButNoLongerDelightedKeepsStill", HomeMood::Ready, false, 2, true, true,
                                    "hello", false},
                      CompanionCase{"UnseenKeepsStill", HomeMood::Ready, false, 0, false, true, "hello", false},
                      CompanionCase{"WithoutMotionKeepsStill", HomeMood::Focus, true, 1, true, false, "giggle", false}),
    [](const ::testing::TestParamInfo<CompanionCase> &info) { return std::string(info.param.name); });

TEST(HomeCompanion, TheViewsNumberForAMoodPicksItAndANumberOfNoMoodIsIgnored)
{
    HomeCompanion companion;
    companion.setMoodValue(static_cast<int>(HomeMood::Muted));
    EXPECT_EQ(companion.mood(), HomeMood::Muted);
    companion.setMoodValue(6);
    companion.setMoodValue(-1);
    EXPECT_EQ(companion.mood(), HomeMood::Muted);
}

TEST(HomeCompanion, EachChangeIsAnnouncedOnce)
{
    HomeCompanion companion;
    QSignalSpy changes(&companion, &HomeCompanion::changed);
    companion.setMood(HomeMood::Rest);
    companion.setMood(HomeMood::Rest);
    companion.setPetToken(1);
    EXPECT_EQ(changes.count(), 2);
}

class HomeMascotButtonView : public ::testing::Test
{
protected:
    HomeMascotButtonView() { engine.addImportPath(QStringLiteral("qrc:/")); }

    std::unique_ptr<QObject> create(const QByteArray &qml)
    {
        QQmlComponent component(&engine);
        component.setData("import RodudoVirer\n" + qml, QUrl());
        std::unique_ptr<QObject> made(component.create());
        if (!made)
            ADD_FAILURE() << component.errorString().toStdString();
        return made;
    }

    QQmlEngine engine;
};

// The home may hold the mascot still, but petting it must still reach the home.
TEST_F(HomeMascotButtonView, ATapWithoutMotionStillPets)
{
    std::unique_ptr<QObject> made = create("HomeMascotButton { seen: true; motionEnabled: false }");
    auto *button = qobject_cast<QQuickItem *>(made.get());
    ASSERT_TRUE(button);
    QSignalSpy pets(button, SIGNAL(pet()));
    QObject *mascot = button->findChild<QObject *>(QStringLiteral("mascot"));
    ASSERT_TRUE(mascot);
    EXPECT_FALSE(mascot->property("active").toBool());
    EXPECT_EQ(button->width(), 76);
    EXPECT_EQ(button->height(), 58);

    QQuickWindow window;
    window.resize(100, 80);
    button->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(38, 29));
    EXPECT_EQ(pets.count(), 1);
    button->setParentItem(nullptr);
}

TEST_F(HomeMascotButtonView, HitShapeIsARoundedRectangleOfRadius14)
{
    std::unique_ptr<QObject> button = create("HomeMascotButton {}");
    ASSERT_TRUE(button);
    auto *item = qobject_cast<QQuickItem *>(button.get());
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->contains(QPointF(38, 29)));
    EXPECT_TRUE(item->contains(QPointF(14, 1)));
    EXPECT_TRUE(item->contains(QPointF(4.2, 4.2)));
    // The cut corners let the click through.
    EXPECT_FALSE(item->contains(QPointF(1, 1)));
    EXPECT_FALSE(item->contains(QPointF(75, 57)));
}

} // namespace
