#include "images/ImageReader.h"
#include "images/PictureLimits.h"
#include "support/PngSamples.h"
#include "support/TempFolder.h"
#include "HeifFixture.h"

#include <QImageReader>
#include <QImageWriter>
#include <gtest/gtest.h>

using namespace rv;

namespace {

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 160, 90));
    return image;
}

TEST(ImageReader, ReadsAHeicThatLibheifWrote)
{
    const test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("IMG_0001.HEIC"));
    ASSERT_TRUE(test::writeHeic(picture(64, 48), path));
    const QImage read = imageReader::read(path);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(64, 48));
    const QColor centre = read.pixelColor(32, 24);
    EXPECT_NEAR(centre.green(), 160, 12);
    EXPECT_NEAR(centre.red(), 40, 12);
}

TEST(ImageReader, ReadsATiff)
{
    const test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("scan.tiff"));
    ASSERT_TRUE(QImageWriter(path, "tiff").write(picture(30, 20)));
    EXPECT_EQ(imageReader::read(path).size(), QSize(30, 20));
}

// The orientation a camera records is applied: a picture stored 40 wide and 20 high, to be shown
// turned by a quarter, reads 20 wide and 40 high.
TEST(ImageReader, TurnsThePictureAsItsMetadataSays)
{
    const test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("turned.tiff"));
    QImageWriter writer(path, "tiff");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(picture(40, 20)));
    EXPECT_EQ(imageReader::read(path).size(), QSize(20, 40));
}

struct Unreadable
{
    const char *fileName;
    QByteArray bytes;
};

class ImageReaderRefuses : public ::testing::TestWithParam<Unreadable> {};

TEST_P(ImageReaderRefuses, GivesANullImage)
{
    const test::TempFolder folder;
    folder.write(QString::fromLatin1(GetParam().fileName), GetParam().bytes);
    EXPECT_TRUE(imageReader::read(folder.file(QString::fromLatin1(GetParam().fileName))).isNull());
}

INSTANTIATE_TEST_SUITE_P(Files, ImageReaderRefuses, ::testing::Values(
    Unreadable{"x.png", "just some text"},
    Unreadable{"x.heic", "just some text"},
    Unreadable{"empty.heif", QByteArray()},
    Unreadable{"x.tiff", QByteArray("II*\0", 4)}));

// A HEIC whose pixels exceed the reader's allocation limit is refused before it is decoded.
TEST(ImageReader, RefusesAHeicBeyondTheAllocationLimit)
{
    const test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("big.heic"));
    ASSERT_TRUE(test::writeHeic(picture(600, 600), path));
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    const QImage read = imageReader::read(path);
    QImageReader::setAllocationLimit(limit);
    EXPECT_TRUE(read.isNull());
    EXPECT_FALSE(imageReader::read(path).isNull());
}

// A 40-megapixel photo (7300 × 5480, the size of a good camera's) in each format a photo comes in,
// written once for the suite; its top tenth is a red band over blue.
class LargePhoto : public ::testing::TestWithParam<const char *>
{
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<test::TempFolder>();
        const QImage photo = test::bandedPicture(photoSize);
        for (const char *format : {"png", "jpeg"})
            ASSERT_TRUE(QImageWriter(path(format), format).write(photo));
    }
    static void TearDownTestSuite() { folder.reset(); }

    static QString path(const char *format) { return folder->file(QStringLiteral("photo.") + QLatin1String(format)); }

    // Qt's own limit, as every test process starts with it.
    void SetUp() override { QImageReader::setAllocationLimit(qtDefaultLimit); }
    void TearDown() override { QImageReader::setAllocationLimit(qtDefaultLimit); }

    static constexpr QSize photoSize{7300, 5480};
    static constexpr int qtDefaultLimit = 128;
    static inline std::unique_ptr<test::TempFolder> folder;
};

// Shown in a pane or on a card, the photo is decoded at that size: Qt's limit, which the whole
// photo exceeds, never comes into it.
TEST_P(LargePhoto, ReadsAtTheSizeItIsShown)
{
    ASSERT_TRUE(QImageReader(path(GetParam())).read().isNull());

    const QImage fitted = imageReader::readScaled(path(GetParam()), QSize(800, 500), Qt::KeepAspectRatio);
    ASSERT_FALSE(fitted.isNull());
    EXPECT_EQ(fitted.height(), 500);
    EXPECT_NEAR(fitted.width(), 666, 1);
    EXPECT_GT(fitted.pixelColor(fitted.width() / 2, 10).red(), 180);
    EXPECT_GT(fitted.pixelColor(fitted.width() / 2, 400).blue(), 160);

    const QImage covering = imageReader::readScaled(path(GetParam()), QSize(300, 96), Qt::KeepAspectRatioByExpanding);
    EXPECT_EQ(covering.width(), 300);
    EXPECT_GE(covering.height(), 96);
    EXPECT_LT(covering.height(), 240);
}

// Where every pixel is needed, the program's own limit lets the whole photo through.
TEST_P(LargePhoto, ReadsWholeOnceTheProgramsLimitIsInForce)
{
    EXPECT_TRUE(imageReader::read(path(GetParam())).isNull());
    pictureLimits::allowLargestPictures();
    EXPECT_EQ(imageReader::read(path(GetParam())).size(), photoSize);
    EXPECT_FALSE(imageReader::tooLarge(path(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Formats, LargePhoto, ::testing::Values("png", "jpeg"));

// A picture stored 400 wide and 200 high, to be shown turned by a quarter, fits a square as 50 × 100.
TEST(ImageReader, ReadsAtTheShownSizeOfATurnedPicture)
{
    const test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("turned.tiff"));
    QImageWriter writer(path, "tiff");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(picture(400, 200)));
    EXPECT_EQ(imageReader::readScaled(path, QSize(100, 100), Qt::KeepAspectRatio).size(), QSize(50, 100));
    EXPECT_EQ(imageReader::readScaled(path, QSize(100, 100), Qt::KeepAspectRatioByExpanding).size(), QSize(100, 200));
    // Never larger than it is.
    EXPECT_EQ(imageReader::readScaled(path, QSize(1000, 1000), Qt::KeepAspectRatio).size(), QSize(200, 400));
}

struct SizeCase
{
    const char *name;
    QByteArray bytes;
    bool tooLarge;
};

void PrintTo(const SizeCase &c, std::ostream *out) { *out << c.name; }

class ImageReaderSizes : public ::testing::TestWithParam<SizeCase>
{
};

// Told from the header alone: the picture is never decoded.
TEST_P(ImageReaderSizes, TellsAPictureLargerThanTheProgramTakes)
{
    const test::TempFolder folder;
    folder.write(QStringLiteral("picture.png"), GetParam().bytes);
    const QString path = folder.file(QStringLiteral("picture.png"));
    EXPECT_EQ(imageReader::tooLarge(path), GetParam().tooLarge);
    if (GetParam().tooLarge) {
        EXPECT_TRUE(imageReader::read(path).isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImageReaderSizes,
    ::testing::Values(SizeCase{"HundredAndEightMegapixels", test::pngClaiming(QSize(12000, 9000)), true},
                      SizeCase{"HundredMegapixels", test::pngClaiming(QSize(10000, 10000)), false},
                      SizeCase{"Small", test::bandedPng(QSize(40, 30)), false},
                      SizeCase{"NoPicture", "just some text", false}),
    [](const ::testing::TestParamInfo<SizeCase> &info) { return std::string(info.param.name); });

} // namespace

