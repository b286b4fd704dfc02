#include "notch/NotchShapeItem.h"
#include "notch/RimProgressItem.h"

#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// The items draw into a real (offscreen, software) window; the test reads the pixels back.
class PaintedShapes : public ::testing::Test
{
protected:
    PaintedShapes()
    {
        window.setColor(Qt::white);
        window.resize(220, 32);
    }

    QImage render()
    {
        window.show();
        return window.grabWindow();
    }

    QQuickWindow window;
};

TEST_F(PaintedShapes, IslandIsFilledBetweenItsEarsAndClearBelowThem)
{
    NotchShapeItem shape(window.contentItem());
    shape.setSize(QSizeF(220, 32));
    const QImage image = render();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(110, 16), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(8, 1), QColor(Qt::black)); // inside the left ear, near the top edge
    EXPECT_EQ(image.pixelColor(3, 28), QColor(Qt::white)); // under the left ear, beside the body
    EXPECT_EQ(image.pixelColor(216, 28), QColor(Qt::white));
}

TEST_F(PaintedShapes, StrokeIsDrawnInsideTheOutlineAndPointerInputCountsOnlyThere)
{
    NotchShapeItem shape(window.contentItem());
    shape.setSize(QSizeF(220, 32));
    shape.setStrokeWidth(4);
    shape.setStrokeColor(Qt::red);
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(110, 31), QColor(Qt::red)); // the bottom edge, inside
    EXPECT_EQ(image.pixelColor(110, 16), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(3, 28), QColor(Qt::white)) << "nothing of the stroke outside the outline";

    EXPECT_TRUE(shape.contains(QPointF(110, 16)));
    EXPECT_FALSE(shape.contains(QPointF(3, 28)));
}

TEST_F(PaintedShapes, RimMeterDrawsAlongTheBottomOnlyWhenFarEnough)
{
    // Standing out of the island's outline on every side, as the island places it.
    RimProgressItem rim(window.contentItem());
    rim.setPosition(QPointF(-RimProgressItem::reach, -RimProgressItem::reach));
    rim.setSize(QSizeF(220, 32) + 2 * QSizeF(RimProgressItem::reach, RimProgressItem::reach));
    rim.setColorValues({QStringLiteral("#ff0000"), QColor(Qt::red)});
    rim.setProgress(0);
    const QImage empty = render();
    EXPECT_EQ(empty.pixelColor(110, 31), QColor(Qt::white));

    rim.setProgress(2);
    const QImage full = window.grabWindow();
    EXPECT_EQ(full.pixelColor(110, 31).red(), 255);
    EXPECT_LT(full.pixelColor(110, 31).green(), 100);
    EXPECT_LT(full.pixelColor(210, 12).green(), 100); // up the right side
}

struct MeterGlowCase
{
    const char *name;
    bool glowsOutside;
};

void PrintTo(const MeterGlowCase &c, std::ostream *out)
{
    *out << c.name;
}

class RimMeterGlow : public PaintedShapes, public ::testing::WithParamInterface<MeterGlowCase>
{
};

// Without a compositor nothing past the outline blends with the desktop, so the glow keeps inside
// it there; it still lies along the rim within.
TEST_P(RimMeterGlow, ReachesPastTheOutlineOnlyWhereItMay)
{
    // The island 10 points in from every side of the window, the meter standing out of it.
    window.resize(240, 52);
    RimProgressItem rim(window.contentItem());
    rim.setPosition(QPointF(10 - RimProgressItem::reach, 10 - RimProgressItem::reach));
    rim.setSize(QSizeF(220, 32) + 2 * QSizeF(RimProgressItem::reach, RimProgressItem::reach));
    rim.setColorValues({QColor(Qt::red)});
    rim.setGlowsOutside(GetParam().glowsOutside);
    rim.setProgress(1);
    const QImage image = render();

    // Three points past the bottom edge: clear of the stroke, within the glow's reach.
    EXPECT_EQ(image.pixelColor(120, 45) == QColor(Qt::white), !GetParam().glowsOutside);
    // Three points inside it, the glow shows either way.
    EXPECT_LT(image.pixelColor(120, 39).green(), 255);
}

INSTANTIATE_TEST_SUITE_P(Compositing, RimMeterGlow,
                         ::testing::Values(MeterGlowCase{"WithACompositor", true},
                                           MeterGlowCase{"WithoutOne", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The outline is made once for a size and its radii: a new size or radius takes a new one, in
// the hit test as in the picture.
TEST_F(PaintedShapes, TheOutlineFollowsEachNewSizeAndRadius)
{
    NotchShapeItem shape(window.contentItem());
    shape.setSize(QSizeF(220, 32));
    ASSERT_TRUE(shape.contains(QPointF(200, 28)));
    shape.setSize(QSizeF(180, 32));
    EXPECT_FALSE(shape.contains(QPointF(200, 28)));
    EXPECT_EQ(render().pixelColor(200, 28), QColor(Qt::white));

    ASSERT_TRUE(shape.contains(QPointF(166, 28)));
    shape.setBottomRadius(16);
    EXPECT_FALSE(shape.contains(QPointF(166, 28)));
    EXPECT_EQ(window.grabWindow().pixelColor(166, 28), QColor(Qt::white));

    ASSERT_TRUE(shape.contains(QPointF(12, 10)));
    shape.setTopRadius(20);
    EXPECT_FALSE(shape.contains(QPointF(12, 10)));
    EXPECT_EQ(window.grabWindow().pixelColor(12, 10), QColor(Qt::white));
}

} // namespace
