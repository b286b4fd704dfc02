#include "clipboard/ClipThumbnail.h"

#include "ClipboardRig.h"
#include "support/PngSamples.h"

#include <QImageReader>
#include <gtest/gtest.h>

using namespace rv;

namespace {

class ClipThumbnailTest : public ::testing::Test, protected test::ClipboardRig
{
protected:
    // Qt's own limit, as every test process starts with it.
    void SetUp() override { QImageReader::setAllocationLimit(128); }
};

// A 40-megapixel photo copied to the clipboard shows on its card and in the window: it is decoded
// at the card's size, which Qt's limit on whole pictures never comes into.
TEST_F(ClipThumbnailTest, DecodesALargePhotoAtTheCardsSize)
{
    const QByteArray png = test::bandedPng(QSize(7300, 5480));
    ASSERT_TRUE(QImage::fromData(png).isNull());
    const std::optional<QByteArray> sealed = store.secret().seal(png);
    ASSERT_TRUE(sealed);

    for (const QByteArray &stored : {*sealed, png}) {
        const QImage card = ClipThumbnail::decode(stored, store.secret(), QSize(300, 96));
        ASSERT_FALSE(card.isNull());
        EXPECT_EQ(card.width(), 300);
        EXPECT_EQ(card.height(), 225);
        EXPECT_GT(card.pixelColor(150, 5).red(), 180);
        EXPECT_GT(card.pixelColor(150, 200).blue(), 160);
    }
}

TEST_F(ClipThumbnailTest, BytesThatAreNoPictureGiveNothing)
{
    EXPECT_TRUE(ClipThumbnail::decode("no picture", store.secret(), QSize(300, 96)).isNull());
    EXPECT_TRUE(ClipThumbnail::decode(test::pngClaiming(QSize(12000, 9000)), store.secret(), QSize(300, 96)).isNull());
}

} // namespace
