// A picture stored with a colour map keeps its colours on its tile.
#include "images/FileThumbnail.h"
#include "support/TempFolder.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace rv;

namespace {

struct ColourMapCase
{
    const char *name;
    QImage::Format format;
    QList<QRgb> colours;
    // The colour-map index of column `x` of a picture `width` wide; every row is alike.
    int (*index)(int x, int width);
};

void PrintTo(const ColourMapCase &c, std::ostream *os)
{
    *os << c.name;
}

class ColourMappedThumbnailTest : public ::testing::TestWithParam<ColourMapCase>
{
};

TEST_P(ColourMappedThumbnailTest, ShowsThePicturesOwnColours)
{
    const ColourMapCase &c = GetParam();
    QImage picture(1000, 800, c.format);
    picture.setColorTable(c.colours);
    for (int x = 0; x < picture.width(); ++x) {
        const int index = c.index(x, picture.width());
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(x, y, uint(index));
    }
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("mapa.png"));
    ASSERT_TRUE(picture.save(path));
    ASSERT_EQ(QImage(path).format(), c.format) << "the fixture must be stored with its colour map";

    const QImage thumbnail = FileThumbnail::decode(path);
    ASSERT_EQ(thumbnail.size(), QSize(400, 320));
    // Away from the middle, where a picture in two halves changes colour.
    for (const double across : {0.1, 0.3, 0.7, 0.9}) {
        const QRgb expected = c.colours.at(c.index(int(across * picture.width()), picture.width()));
        for (const double down : {0.2, 0.8}) {
            const QRgb shown = thumbnail.pixel(int(across * thumbnail.width()), int(down * thumbnail.height()));
            EXPECT_NEAR(qRed(shown), qRed(expected), 4) << across << ", " << down;
            EXPECT_NEAR(qGreen(shown), qGreen(expected), 4) << across << ", " << down;
            EXPECT_NEAR(qBlue(shown), qBlue(expected), 4) << across << ", " << down;
        }
    }
}

QList<QRgb> ramp()
{
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours.append(qRgb(i, 255 - i, 96));
    return colours;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ColourMappedThumbnailTest,
    ::testing::Values(
        // One colour in a one-bit map, as ImageMagick writes a plain fill.
        ColourMapCase{"oneColourOneBit", QImage::Format_Mono, {qRgb(0x33, 0x66, 0xCC)}, [](int, int) { return 0; }},
        ColourMapCase{"twoColoursOneBit", QImage::Format_Mono, {qRgb(0xC8, 0x1E, 0x28), qRgb(0x14, 0x8C, 0x3C)},
                      [](int x, int width) { return x < width / 2 ? 0 : 1; }},
        ColourMapCase{"rampInAnEightBitMap", QImage::Format_Indexed8, ramp(),
                      [](int x, int width) { return x * 256 / width; }}),
    [](const ::testing::TestParamInfo<ColourMapCase> &info) { return info.param.name; });

} // namespace
