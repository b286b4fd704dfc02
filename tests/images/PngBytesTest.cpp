#include "images/PictureLimits.h"
#include "images/PngBytes.h"
#include "support/PngSamples.h"

#include <QImageReader>
#include <functional>
#include <gtest/gtest.h>

using namespace rv;

namespace {

struct HeaderCase
{
    const char *name;
    QByteArray bytes;
    std::optional<QSize> size;
};

void PrintTo(const HeaderCase &c, std::ostream *out) { *out << c.name; }

test::PngHeaderFields with(std::function<void(test::PngHeaderFields &)> change)
{
    test::PngHeaderFields fields{6000, 4000};
    change(fields);
    return fields;
}

class PngHeaderReading : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(PngHeaderReading, GivesTheSizeOfAWellFormedHeaderOnly)
{
    EXPECT_EQ(pngBytes::dimensions(GetParam().bytes), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, PngHeaderReading,
    ::testing::Values(
        HeaderCase{"Colour", test::pngHeader({6000, 4000}), QSize(6000, 4000)},
        HeaderCase{"WholePicture", test::bandedPng(QSize(30, 20)), QSize(30, 20)},
        HeaderCase{"SixteenBitGreyWithAlpha", test::pngHeader(with([](auto &f) { f.depth = 16, f.colourType = 4; })), QSize(6000, 4000)},
        HeaderCase{"OneBitPalette", test::pngHeader(with([](auto &f) { f.depth = 1, f.colourType = 3; })), QSize(6000, 4000)},
        HeaderCase{"Interlaced", test::pngHeader(with([](auto &f) { f.interlace = 1; })), QSize(6000, 4000)},
        HeaderCase{"Empty", QByteArray(), std::nullopt},
        HeaderCase{"Cut", test::pngHeader({6000, 4000}).left(32), std::nullopt},
        HeaderCase{"NoSignature", "GIF89a" + test::pngHeader({6000, 4000}).mid(6), std::nullopt},
        HeaderCase{"OtherFirstChunk", test::pngHeader(with([](auto &f) { f.name = "IDAT"; })), std::nullopt},
        HeaderCase{"LongerHeader", test::pngHeader(with([](auto &f) { f.length = 14; })), std::nullopt},
        HeaderCase{"NoWidth", test::pngHeader(with([](auto &f) { f.width = 0; })), std::nullopt},
        HeaderCase{"NoHeight", test::pngHeader(with([](auto &f) { f.height = 0; })), std::nullopt},
        HeaderCase{"WidthPastThirtyOneBits", test::pngHeader(with([](auto &f) { f.width = 0x80000000u; })), std::nullopt},
        HeaderCase{"SixteenBitPalette", test::pngHeader(with([](auto &f) { f.depth = 16, f.colourType = 3; })), std::nullopt},
        HeaderCase{"FourBitColour", test::pngHeader(with([](auto &f) { f.depth = 4; })), std::nullopt},
        HeaderCase{"UnknownColourType", test::pngHeader(with([](auto &f) { f.colourType = 5; })), std::nullopt},
        HeaderCase{"OtherCompression", test::pngHeader(with([](auto &f) { f.compression = 1; })), std::nullopt},
        HeaderCase{"OtherFilter", test::pngHeader(with([](auto &f) { f.filter = 1; })), std::nullopt},
        HeaderCase{"UnknownInterlace", test::pngHeader(with([](auto &f) { f.interlace = 2; })), std::nullopt}),
    [](const ::testing::TestParamInfo<HeaderCase> &info) { return std::string(info.param.name); });

struct LimitCase
{
    QSize size;
    bool acceptable;
};

class PngSizeLimit : public ::testing::TestWithParam<LimitCase>
{
};

// Up to 100 megapixels, in any shape.
TEST_P(PngSizeLimit, AcceptsPicturesUpToTheLargestTheProgramTakes)
{
    const QSize size = GetParam().size;
    EXPECT_EQ(pngBytes::acceptable(test::pngHeader({quint32(size.width()), quint32(size.height())})), GetParam().acceptable);
    EXPECT_EQ(pictureLimits::fits(size), GetParam().acceptable);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngSizeLimit,
                         ::testing::Values(LimitCase{QSize(1, 1), true}, LimitCase{QSize(6000, 4000), true},
                                           LimitCase{QSize(10000, 10000), true}, LimitCase{QSize(10000, 10001), false},
                                           LimitCase{QSize(100000000, 1), true}, LimitCase{QSize(100000001, 1), false},
                                           LimitCase{QSize(65536, 65536), false}));

TEST(PngBytes, EncodesAPictureThatDecodesTheSame)
{
    QImage picture(7, 5, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30, 128));
    const QByteArray png = pngBytes::encode(picture);
    EXPECT_EQ(pngBytes::dimensions(png), QSize(7, 5));
    EXPECT_EQ(QImage::fromData(png).convertToFormat(QImage::Format_ARGB32), picture);
    EXPECT_TRUE(pngBytes::encode(QImage()).isEmpty());
}

// Qt's own limit would refuse a 40-megapixel photo; the program's lets every picture it takes
// through, and never lowers a limit set higher.
TEST(PictureLimits, TheAllocationLimitLetsTheLargestPictureDecodeInAnyFormat)
{
    const int before = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(128);
    pictureLimits::allowLargestPictures();
    EXPECT_GE(qint64(QImageReader::allocationLimit()) * 1024 * 1024, pictureLimits::largestPixels * 8);
    QImageReader::setAllocationLimit(4000);
    pictureLimits::allowLargestPictures();
    EXPECT_EQ(QImageReader::allocationLimit(), 4000);
    QImageReader::setAllocationLimit(before);
}

} // namespace
