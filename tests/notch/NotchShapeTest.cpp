/*
 * Checks the geometry of the island: its closed outline, the radii after fitting them to the
 * rectangle, the pixel region, the inner rectangle, and the open rim arc with its progress trim.
 * Exact shapes are compared point by point through points(), while areas and lengths are probed
 * with contains() and tolerances. The parameterised suites feed rows of a case struct to one test
 * body, and the row's name becomes the end of the test's name. The 220 by 32 rectangle with radii
 * 10 and 12 recurs, so its numbers carry over from one test to the next.
 */
#include "notch/NotchShape.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

// The outline's points as drawn: Qt stores each quadratic curve as a cubic, so the test compares
// with the same curves built by hand.
QList<QPointF> points(const QPainterPath &path)
{
    QList<QPointF> list;
    // An element converts to a bare position, so its kind (move, line or curve) is lost. A curve
    // takes three elements, two control points and its end, which is why indices into this list
    // count control points too.
    for (int index = 0; index < path.elementCount(); ++index)
        list.append(path.elementAt(index));
    return list;
}

TEST(NotchShape, IslandBodyLiesBetweenTheEarsThatReachTheFullWidthAtTheTop)
{
    // With a top radius of 10 the body's sides stand at x = 10 and x = 210. With a bottom radius
    // of 12 the lower curves begin at y = 32 - 12 = 20 and meet the bottom edge at x = 22 and x =
    // 198.
    const QRectF rect(0, 0, 220, 32);
    QPainterPath expected;
    expected.moveTo(0, 0);
    expected.quadTo(10, 0, 10, 10);
    expected.lineTo(10, 20);
    expected.quadTo(10, 32, 22, 32);
    expected.lineTo(198, 32);
    expected.quadTo(210, 32, 210, 20);
    expected.lineTo(210, 10);
    expected.quadTo(210, 0, 220, 0);
    expected.closeSubpath();
    const QPainterPath outline = notchShape::path(rect, 10, 12);
    EXPECT_EQ(points(outline), points(expected));
    EXPECT_EQ(outline.boundingRect(), rect);
    // At y = 16 the sides are straight, between the end of the ears at 10 and the start of the
    // lower curves at 20. The four probes stand one point to either side of x = 10 and x = 210.
    EXPECT_TRUE(outline.contains(QPointF(11, 16)));
    EXPECT_FALSE(outline.contains(QPointF(9, 16)));
    EXPECT_TRUE(outline.contains(QPointF(209, 16)));
    EXPECT_FALSE(outline.contains(QPointF(211, 16)));
}

// top and bottom are the radii asked for; the expected ones are what is left after fitting them to
// rect.
struct RadiiCase
{
    const char *name;
    QRectF rect;
    double top;
    double bottom;
    double expectedTop;
    double expectedBottom;
};

class EffectiveRadii : public ::testing::TestWithParam<RadiiCase>
{
};

TEST_P(EffectiveRadii, NeverExceedTheRectangle)
{
    const RadiiCase &c = GetParam();
    const notchShape::Radii radii = notchShape::effectiveRadii(c.rect, c.top, c.bottom);
    EXPECT_DOUBLE_EQ(radii.top, c.expectedTop);
    EXPECT_DOUBLE_EQ(radii.bottom, c.expectedBottom);
}

// The top radius is fitted first, to half the width and the height, and the bottom one gets the
// rest. In a 40 by 30 rectangle a top of 25 becomes 20, which uses up the half width and leaves 0
// for the bottom. At 220 by 32 a top of 10 leaves 32 - 10 = 22 of the 30 asked for. Negative radii
// count as 0.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, EffectiveRadii,
    ::testing::Values(RadiiCase{"Collapsed", QRectF(0, 0, 220, 32), 10, 12, 10, 12},
                      RadiiCase{"EarsMeetInTheMiddle", QRectF(0, 0, 40, 30), 25, 12, 20, 0},
                      RadiiCase{"LowerThanTheTopRadius", QRectF(0, 0, 220, 6), 10, 12, 6, 0},
                      RadiiCase{"BottomFitsWhatIsLeft", QRectF(0, 0, 220, 32), 10, 30, 10, 22},
                      RadiiCase{"NegativeRadii", QRectF(0, 0, 220, 32), -4, -1, 0, 0}),
    [](const ::testing::TestParamInfo<RadiiCase> &info) { return std::string(info.param.name); });

// The island as the window is cut to without a compositor: a collapsed pill, the expanded panel
// and a frame of the spring in between.
struct OutlineCase
{
    const char *name;
    QRectF rect;
    double top;
    double bottom;
};

class OutlineArea : public ::testing::TestWithParam<OutlineCase>
{
};

TEST_P(OutlineArea, RegionCoversTheBodyAndLeavesTheCornersToTheDesktop)
{
    const OutlineCase &c = GetParam();
    // The probes below are placed from the fitted radii, so they would still hit the real corners
    // if a row asked for radii that do not fit.
    const auto [t, b] = notchShape::effectiveRadii(c.rect, c.top, c.bottom);
    const QRegion region = notchShape::region(c.rect, c.top, c.bottom);
    // A single rectangle would mean that the corners were not cut at all.
    EXPECT_GT(region.rectCount(), 1);
    EXPECT_TRUE(c.rect.toRect().contains(region.boundingRect()));
    // A fractional height is cut to whole rows: 157.25 gives 157.
    EXPECT_EQ(region.boundingRect().height(), int(c.rect.height()));
    EXPECT_TRUE(region.contains(c.rect.center().toPoint()));
    // The top row reaches well into the ears, wider than the body (the ears' tips are thinner
    // than a pixel).
    const QRect topRow = (region & QRect(0, 0, int(c.rect.width()), 1)).boundingRect();
    // The body is the width less two top radii, so this asks the two ears together to add more
    // than one radius. For the pill the body is 200 and the row must be wider than 210.
    EXPECT_GT(topRow.width(), c.rect.width() - t);
    // Under each ear, and at each bottom corner, the desktop shows.
    const int below = int(c.rect.height()) - 1;
    EXPECT_FALSE(region.contains(QPoint(0, below)));
    EXPECT_FALSE(region.contains(QPoint(int(c.rect.width()) - 1, below)));
    // This column is already inside the body's side, so only the bottom curve can keep it out of
    // the last row. For the pill x = 11 and x = 208 are out, while x = 10 + 12 + 1 = 23, past the
    // curve, is in.
    EXPECT_FALSE(region.contains(QPoint(int(t) + 1, below)));
    EXPECT_FALSE(region.contains(QPoint(int(c.rect.width() - t) - 2, below)));
    EXPECT_TRUE(region.contains(QPoint(int(t + b) + 1, below)));
}

TEST_P(OutlineArea, InnerRectangleLiesInsideTheOutlineAndCannotGrow)
{
    const OutlineCase &c = GetParam();
    const QPainterPath outline = notchShape::path(c.rect, c.top, c.bottom);
    const QRectF inner = notchShape::innerRect(c.rect, c.top, c.bottom);
    // The inset of 0.01 keeps the rectangle's edges off the outline itself, where touching and
    // rounding would decide the answer.
    EXPECT_TRUE(outline.contains(inner.adjusted(0.01, 0.01, -0.01, -0.01)));
    EXPECT_DOUBLE_EQ(inner.top(), c.rect.top());
    EXPECT_DOUBLE_EQ(inner.center().x(), c.rect.center().x());
    // One point wider, or one point lower, and a corner leaves the outline.
    EXPECT_FALSE(outline.contains(inner.adjusted(-1, 0.01, 1, -0.01)));
    EXPECT_FALSE(outline.contains(inner.adjusted(0.01, 0.01, -0.01, 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Island, OutlineArea,
    ::testing::Values(OutlineCase{"collapsedPill", QRectF(0, 0, 220, 32), 10, 12},
                      OutlineCase{"expandedPanel", QRectF(0, 0, 700, 300), 19, 24},
                      OutlineCase{"midSpring", QRectF(0, 0, 431.5, 157.25), 19, 17.6}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RimArc, IsTheOpenOutlineWithoutTopEdgeAndEars)
{
    const QPainterPath arc = rimArc::path(QRectF(0, 0, 220, 32), 10, 12);
    const QList<QPointF> arcPoints = points(arc);
    // first() and last() need a list that is not empty, so the test stops here otherwise.
    ASSERT_FALSE(arcPoints.isEmpty());
    EXPECT_EQ(arcPoints.first(), QPointF(10, 10));
    EXPECT_EQ(arcPoints.last(), QPointF(210, 10));
    const QList<QPointF> outlinePoints = points(notchShape::path(QRectF(0, 0, 220, 32), 10, 12));
    // The outline without its first ear (move + curve), its last ear and the closing point.
    EXPECT_EQ(arcPoints.mid(1), outlinePoints.mid(4, arcPoints.size() - 1));
}

// expectedFraction is the share of the whole arc that must be drawn, after progress has been
// clamped.
struct ProgressCase
{
    const char *name;
    double progress;
    double expectedFraction;
};

class RimProgressTrim : public ::testing::TestWithParam<ProgressCase>
{
};

TEST_P(RimProgressTrim, DrawsTheClampedShareOfTheArcLength)
{
    const QRectF rect(0, 0, 220, 32);
    const double full = rimArc::path(rect, 10, 12).length();
    const QPainterPath drawn = rimProgress::path(rect, 10, 12, GetParam().progress);
    EXPECT_NEAR(drawn.length(), full * GetParam().expectedFraction, 0.01);
    EXPECT_EQ(drawn.elementAt(0), QPointF(10, 10));
}

// Progress is held between 0.002 and 1, so even zero or a negative value draws a short stub. The
// arc is about 235 long, so 0.06 is about 14: past the straight left side of 10 and into the first
// corner, where the cut has to split a curve.
INSTANTIATE_TEST_SUITE_P(
    Progress, RimProgressTrim,
    ::testing::Values(ProgressCase{"Negative", -1, 0.002}, ProgressCase{"Zero", 0, 0.002},
                      ProgressCase{"Half", 0.5, 0.5}, ProgressCase{"InsideTheFirstCorner", 0.06, 0.06},
                      ProgressCase{"Full", 1, 1}, ProgressCase{"Beyond", 2, 1}),
    [](const ::testing::TestParamInfo<ProgressCase> &info) { return std::string(info.param.name); });

TEST(RimProgress, CutInsideACornerEndsOnTheArc)
{
    const QPainterPath arc = rimArc::path(QRectF(0, 0, 220, 32), 10, 12);
    const double length = 15; // past the left side (10), inside the bottom-left corner
    // trimmed() takes a share of the length, not a length, hence the division.
    const QPainterPath head = rimProgress::trimmed(arc, length / arc.length());
    // pointAtPercent() does not move evenly along a curve, so the length goes through
    // percentAtLength() first. Passing the plain share would give another point inside the corner.
    const QPointF onArc = arc.pointAtPercent(arc.percentAtLength(length));
    EXPECT_NEAR(head.currentPosition().x(), onArc.x(), 1e-6);
    EXPECT_NEAR(head.currentPosition().y(), onArc.y(), 1e-6);
    EXPECT_NEAR(head.length(), length, 0.01); // Qt measures curves approximately
}

} // namespace
