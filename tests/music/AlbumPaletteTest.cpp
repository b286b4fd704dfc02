/*
 * Checks how a pair of colours is drawn from album artwork, and when there is none. The first
 * tests paint small images and go through hsbPair; the parameterised ones hand HSB samples
 * straight to pick, which makes coverage, near hues and ties exact. Results are compared with a
 * small tolerance, and missing pairs are expected as an empty optional.
 */
#include "music/AlbumPalette.h"

#include <QColor>
#include <QPainter>
#include <gtest/gtest.h>

using namespace rv;
using AlbumPalette::HSB;

namespace {

// Hue is a circle from 0 to 1, so the shorter way round counts: 0.95 and 0.05 are 0.1 apart, not
// 0.9.
double hueDistance(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, 1 - d);
}

// ARGB32 keeps the alpha channel, so filling with Qt::transparent really gives an image without
// opaque pixels.
QImage solid(const QColor &colour, int size = 24)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The tolerance absorbs 8-bit colour: 230 of 255 is 0.902, not 0.9. Hue is compared as a plain
// number, so 0.999 would not match an expected 0.
void expectHsb(const HSB &actual, const HSB &expected)
{
    EXPECT_NEAR(actual.h, expected.h, 0.01);
    EXPECT_NEAR(actual.s, expected.s, 0.01);
    EXPECT_NEAR(actual.b, expected.b, 0.01);
}

TEST(AlbumPalette, TransparentGreyAndFullBrightnessImagesGiveNone)
{
    EXPECT_FALSE(AlbumPalette::hsbPair(QImage(), 24));
    EXPECT_FALSE(AlbumPalette::hsbPair(solid(Qt::transparent), 24));
    EXPECT_FALSE(AlbumPalette::hsbPair(solid(QColor(128, 128, 128)), 24));
    // Brightness 1 lies above the candidate window, so pure red and blue carry no colour.
    QImage redAndBlue = solid(QColor(255, 0, 0), 48);
    // The temporary painter is destroyed at the end of the statement, so painting is finished
    // before the image is read.
    QPainter(&redAndBlue).fillRect(24, 0, 24, 48, QColor(0, 0, 255));
    EXPECT_FALSE(AlbumPalette::hsbPair(redAndBlue, 24));
}

TEST(AlbumPalette, RedAndBlueAtNinetyPercentGiveTwoDistinctHues)
{
    QImage redAndBlue = solid(QColor(230, 0, 0), 48);
    // Red keeps 30 of the 48 rows and blue gets 18, so red covers more and is expected first.
    QPainter(&redAndBlue).fillRect(0, 30, 48, 18, QColor(0, 0, 230));

    const auto pair = AlbumPalette::hsbPair(redAndBlue, 24);
    ASSERT_TRUE(pair);
    expectHsb(pair->first, {0, 1, 0.9});
    expectHsb(pair->second, {2.0 / 3, 1, 0.9});
    EXPECT_GT(hueDistance(pair->first.h, pair->second.h), 0.08);
}

// Two coloured pixels give nothing and a third gives a pair, although the rest of the image stays
// transparent: the transparent pixels do not count against the few coloured ones.
TEST(AlbumPalette, SparseOpaqueArtworkNeedsThreeColourfulPixels)
{
    QImage sparse = solid(Qt::transparent);
    sparse.setPixelColor(0, 0, QColor(230, 0, 0));
    sparse.setPixelColor(5, 5, QColor(230, 0, 0));
    EXPECT_FALSE(AlbumPalette::hsbPair(sparse, 24));

    sparse.setPixelColor(9, 9, QColor(230, 0, 0));
    const auto pair = AlbumPalette::hsbPair(sparse, 24);
    ASSERT_TRUE(pair);
    expectHsb(pair->first, {0, 1, 0.9});
    // One hue only: the companion is the brighter fallback, lowered to 1.
    expectHsb(pair->second, {0, 1, 1});
}

struct PickCase
{
    const char *name;
    QList<HSB> samples;
    // Empty when the samples are expected to give no pair.
    std::optional<AlbumPalette::Pair> expected;
};

void PrintTo(const PickCase &pickCase, std::ostream *out)
{
    *out << pickCase.name;
}

// Parentheses pick the constructor that takes a count and a value.
QList<HSB> repeated(const HSB &sample, int count)
{
    return QList<HSB>(count, sample);
}

class AlbumPalettePick : public testing::TestWithParam<PickCase>
{
};

TEST_P(AlbumPalettePick, ChoosesAndFinishesThePair)
{
    const auto result = AlbumPalette::pick(GetParam().samples, 12);
    // Must stop the test on a mismatch, because the lines below dereference both optionals once
    // `result` holds a pair.
    ASSERT_EQ(result.has_value(), GetParam().expected.has_value());
    if (result) {
        expectHsb(result->first, GetParam().expected->first);
        expectHsb(result->second, GetParam().expected->second);
    }
}

// Three candidates are needed, and a sufficient share as well: 27 of 576 samples, about 4.7%, give
// nothing. In NearHuesAreSkipped the hues 0.10 and 0.17 lie 0.07 apart, so 0.55 becomes the
// companion with 3 samples against 8. In the last case hue 1/3 is listed first, yet hue 0 leads,
// so the order of the samples does not break the tie.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlbumPalettePick,
    testing::Values(
        PickCase{"TwoCandidatesAreTooFew", repeated({0.3, 0.9, 0.5}, 2) + repeated({0, 0, 0.5}, 10), std::nullopt},
        PickCase{"TwentySevenOfFiveHundredSeventySixAreTooFew",
                 repeated({0.3, 0.9, 0.5}, 27) + repeated({0, 0, 0.5}, 549), std::nullopt},
        // Saturation 0.3 rises to 0.55; brightness 0.3 and the fallback 0.51 rise to 0.62.
        PickCase{"DullColourIsLiftedToTheFloors", repeated({0.5, 0.3, 0.3}, 3),
                 AlbumPalette::Pair{{0.5, 0.55, 0.62}, {0.5, 0.55, 0.62}}},
        PickCase{"DarkBlueKeepsItsSaturation", repeated({2.0 / 3, 0.8, 0.3}, 30),
                 AlbumPalette::Pair{{2.0 / 3, 0.8, 0.62}, {2.0 / 3, 0.8, 0.62}}},
        // 0.05 apart in neighbouring bins is not distinct: the companion comes from farther away.
        PickCase{"NearHuesAreSkipped",
                 repeated({0.10, 0.9, 0.9}, 10) + repeated({0.17, 0.9, 0.9}, 8) + repeated({0.55, 0.6, 0.5}, 3),
                 AlbumPalette::Pair{{0.10, 0.9, 0.9}, {0.55, 0.6, 0.62}}},
        // Equal weight: the lower bin comes first.
        PickCase{"EqualCoverageFavoursTheLowerBin",
                 repeated({1.0 / 3, 1, 0.9}, 5) + repeated({0, 1, 0.9}, 5),
                 AlbumPalette::Pair{{0, 1, 0.9}, {1.0 / 3, 1, 0.9}}}),
    [](const testing::TestParamInfo<PickCase> &info) { return std::string(info.param.name); });

} // namespace
