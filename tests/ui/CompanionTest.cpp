/*
 * Pins down the mascot's fixed tables and the arithmetic that turns a pose into shapes. The first
 * tests cover performance names, beats and held poses; the rest cover eye openness, the face's box
 * in its host, particles, the face transform and the outlines. These are functions from values to
 * values, so no window or clock is needed. Rules with thresholds or several host shapes are
 * written as tables of named cases.
 */
#include "ui/CompanionPerformance.h"
#include "ui/SmileFaceGeometry.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

using namespace rv;
namespace geometry = SmileFaceGeometry;

TEST(CompanionPerformance, RawValuesRoundTripExactly)
{
    for (CompanionPerformance performance : companionPerformance::allCases()) {
        const QString raw = companionPerformance::rawValue(performance);
        EXPECT_EQ(companionPerformance::fromRawValue(raw), performance) << raw.toStdString();
    }
    // A performance added to the list fails here until this count, and the tables checked below,
    // are looked at again.
    EXPECT_EQ(companionPerformance::allCases().size(), 6);
    EXPECT_FALSE(companionPerformance::fromRawValue(QStringLiteral("Hello")));
    EXPECT_FALSE(companionPerformance::fromRawValue(QStringLiteral("wave")));
    EXPECT_FALSE(companionPerformance::fromRawValue(QString()));
}

TEST(CompanionPerformance, AnnouncePlaysHelloAndEveryTableEndsNeutral)
{
    EXPECT_EQ(companionPerformance::beats(CompanionPerformance::Announce),
              companionPerformance::beats(CompanionPerformance::Hello));
    EXPECT_EQ(companionPerformance::beats(CompanionPerformance::Hello).size(), 7);
    EXPECT_EQ(companionPerformance::beats(CompanionPerformance::Giggle).size(), 7);
    EXPECT_EQ(companionPerformance::beats(CompanionPerformance::Dance).size(), 6);
    EXPECT_TRUE(companionPerformance::beats(CompanionPerformance::Calm).isEmpty());
    EXPECT_TRUE(companionPerformance::beats(CompanionPerformance::Rest).isEmpty());
    // Announce is covered by being equal to Hello. Calm and Rest have no beats, and constLast()
    // must not be called on an empty list.
    for (CompanionPerformance performance : {CompanionPerformance::Hello, CompanionPerformance::Giggle,
                                             CompanionPerformance::Dance})
        EXPECT_EQ(companionPerformance::beats(performance).constLast().pose, CompanionPose());
}

TEST(CompanionPerformance, HeldPoses)
{
    // Fields not set here keep their neutral values, so the comparison also fails if a held pose
    // changes anything else.
    CompanionPose rest;
    rest.eyes = 0.45;
    rest.smile = 0.65;
    rest.tilt = -5;
    EXPECT_EQ(companionPerformance::heldPose(CompanionPerformance::Rest), rest);
    CompanionPose calm;
    calm.eyes = 0.72;
    calm.smile = 0.35;
    EXPECT_EQ(companionPerformance::heldPose(CompanionPerformance::Calm), calm);
    EXPECT_EQ(companionPerformance::heldPose(CompanionPerformance::Dance), CompanionPose());
}

struct WinkCase
{
    // Becomes part of the test's name, so it must be unique in its suite and hold only letters,
    // digits and underscores.
    const char *name;
    double eyes;
    double wink;
    double rightEye;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const WinkCase &c, std::ostream *out)
{
    *out << c.name;
}

class RightEye : public ::testing::TestWithParam<WinkCase>
{
};

TEST_P(RightEye, WinksOnlyWhenOpen)
{
    EXPECT_DOUBLE_EQ(geometry::rightEyeOpenness(GetParam().eyes, GetParam().wink), GetParam().rightEye);
}

// The right eye drops to 0.08 only when both values pass their limits. A wink of 0.7 is not enough
// on an open eye, which stays at 1, and eyes at 0.5 ignore even a full wink, while 0.51 is open
// enough for it.
INSTANTIATE_TEST_SUITE_P(Companion, RightEye,
                         ::testing::Values(WinkCase{"OpenWinking", 1, 0.8, 0.08},
                                           WinkCase{"WinkAtThreshold", 1, 0.7, 1},
                                           WinkCase{"HalfClosedIgnoresWink", 0.5, 1, 0.5},
                                           WinkCase{"JustOpenEnough", 0.51, 1, 0.08},
                                           WinkCase{"NoWink", 0.8, 0, 0.8}),
                         [](const auto &info) { return std::string(info.param.name); });

struct ScaleCase
{
    const char *name;
    QSizeF host;
    QRectF box;
};

void PrintTo(const ScaleCase &c, std::ostream *out)
{
    *out << c.name;
}

class FaceBox : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P(FaceBox, ScalesUniformlyAndCentres)
{
    const QRectF box = geometry::faceBoxIn(GetParam().host);
    EXPECT_NEAR(box.x(), GetParam().box.x(), 1e-9);
    EXPECT_NEAR(box.y(), GetParam().box.y(), 1e-9);
    EXPECT_NEAR(box.width(), GetParam().box.width(), 1e-9);
    EXPECT_NEAR(box.height(), GetParam().box.height(), 1e-9);
}

// The face is 100 by 88 at its natural size. In a 44 by 40 host the width limits it: 88 * 0.44 =
// 38.72 high, with the spare 1.28 split above and below. In a 200 by 44 host the height does: 50
// wide, with 75 left on each side.
INSTANTIATE_TEST_SUITE_P(Companion, FaceBox,
                         ::testing::Values(ScaleCase{"ClipboardBuddy", {44, 40}, {0, (40 - 38.72) / 2, 44, 38.72}},
                                           ScaleCase{"WideHost", {200, 44}, {75, 0, 50, 44}},
                                           ScaleCase{"NaturalSize", {100, 88}, {0, 0, 100, 88}}),
                         [](const auto &info) { return std::string(info.param.name); });

// The smaller ratio wins: 44/100 = 0.44 against 40/88, about 0.45; then 44/88 = 0.5 against
// 200/100 = 2.
TEST(CompanionGeometry, ScaleRule)
{
    EXPECT_DOUBLE_EQ(geometry::scaleFor({44, 40}), 0.44);
    EXPECT_DOUBLE_EQ(geometry::scaleFor({200, 44}), 0.5);
}

TEST(CompanionGeometry, ParticlesRiseAndGrowWithJoy)
{
    for (int index = 0; index < 3; ++index) {
        const geometry::Particle hidden = geometry::particle(index, 0);
        EXPECT_EQ(hidden.opacity, 0);
        const geometry::Particle full = geometry::particle(index, 1);
        EXPECT_EQ(full.opacity, 1);
        EXPECT_EQ(full.scale, 1);
        EXPECT_DOUBLE_EQ(full.centre.y(), geometry::faceHeight / 2 - 36);
        // Indexes 0, 1 and 2 give offsets of -34, 0 and 34, so the particles stand at 16, 50 and
        // 84 across the face, all at height 44 - 36 = 8.
        EXPECT_DOUBLE_EQ(full.centre.x(), geometry::faceWidth / 2 + (index - 1) * 34);
    }
    EXPECT_EQ(geometry::particle(1, 1).symbol, QStringLiteral("heart.fill"));
    EXPECT_FALSE(geometry::particle(1, 1).usesTint);
    EXPECT_EQ(geometry::particle(0, 1).symbol, QStringLiteral("sparkle"));
    EXPECT_TRUE(geometry::particle(2, 1).usesTint);
}

TEST(CompanionGeometry, FaceTransformStretchesTiltsThenMoves)
{
    CompanionPose pose;
    pose.travel = -5;
    pose.bounce = -10;
    const QPointF centre(50, 44);
    // Travel moves the centre by its full -5, from 50 to 45, but a bounce of -10 lifts it by only
    // 6, from 44 to 38.
    EXPECT_EQ(geometry::faceTransform(pose).map(centre), QPointF(45, 38));
    CompanionPose stretched;
    stretched.stretch = 0.5;
    // Taller and narrower about the centre.
    EXPECT_EQ(geometry::faceTransform(stretched).map(QPointF(60, 54)), QPointF(57, 59));
    CompanionPose tilted;
    tilted.tilt = 90;
    // With y growing downwards a positive tilt turns clockwise: a point 10 right of the centre
    // ends 10 below it.
    const QPointF turned = geometry::faceTransform(tilted).map(QPointF(60, 44));
    EXPECT_NEAR(turned.x(), 50, 1e-9);
    EXPECT_NEAR(turned.y(), 54, 1e-9);
}

// Openness is taken within 0...1: beyond either end, and NaN, the outline is the end's outline.
TEST(CompanionGeometry, EyeOpennessIsClamped)
{
    const QRectF eye(0, 0, 12, 19);
    EXPECT_EQ(geometry::eyePath(eye, 3), geometry::eyePath(eye, 1));
    EXPECT_EQ(geometry::eyePath(eye, -1), geometry::eyePath(eye, 0));
    // NaN needs its own check because its comparisons are false, so std::clamp would return it
    // unchanged.
    EXPECT_EQ(geometry::eyePath(eye, std::numeric_limits<double>::quiet_NaN()), geometry::eyePath(eye, 0));
    // Open, the eye reaches below its start line; closed, it is a crescent above it.
    EXPECT_GT(geometry::eyePath(eye, 1).boundingRect().bottom(), eye.center().y() + 2);
    EXPECT_LE(geometry::eyePath(eye, 0).boundingRect().bottom(), eye.center().y() + 2 + 1e-9);
}

TEST(CompanionGeometry, MouthOpensDownwards)
{
    const QRectF frame(0, 0, 46, 26);
    const QRectF closed = geometry::mouthPath(frame, 0, 1).boundingRect();
    // Only the second argument differs between the two outlines, so the added depth comes from
    // opening alone.
    const QRectF open = geometry::mouthPath(frame, 1, 1).boundingRect();
    EXPECT_DOUBLE_EQ(closed.top(), 3);
    EXPECT_GT(open.bottom(), closed.bottom() + 10);
}

} // namespace
