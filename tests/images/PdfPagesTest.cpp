#include "images/FileThumbnail.h"
#include "images/PdfModule.h"
#include "images/PdfPages.h"
#include "infra/FeatureModule.h"
#include "support/PdfFixture.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace rv;

namespace {

class PdfThumbnailTest : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.file(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    test::TempFolder folder;
};

TEST_F(PdfThumbnailTest, TheFirstPageCoversTheTileOnWhitePaper)
{
    const QString path = folder.file(QStringLiteral("folheto.pdf"));
    ASSERT_TRUE(test::writePdf(path, 2, Qt::blue));
    const QImage thumbnail = FileThumbnail::decode(path);
    ASSERT_FALSE(thumbnail.isNull());
    // A6 is taller than wide: its width covers the 320 px square, its height runs past it.
    EXPECT_EQ(thumbnail.width(), 320);
    EXPECT_GT(thumbnail.height(), 320);
    EXPECT_EQ(thumbnail.pixelColor(thumbnail.rect().center()), QColor(Qt::blue));
}

TEST_F(PdfThumbnailTest, APageThatPaintsNothingIsWhite)
{
    const QString path = write(QStringLiteral("vazio.pdf"), test::pdfWithPageOf("200", "200"));
    const QImage thumbnail = FileThumbnail::decode(path);
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_EQ(thumbnail.size(), QSize(320, 320));
    EXPECT_EQ(thumbnail.pixelColor(160, 160), QColor(Qt::white));
}

TEST_F(PdfThumbnailTest, WithoutTheModuleAPdfHasNoPicture)
{
    const QString path = folder.file(QStringLiteral("folheto.pdf"));
    ASSERT_TRUE(test::writePdf(path, 1));
    pdfPages::useModule(folder.file(QStringLiteral("rodudovirer-pdf.so")));
    const QImage thumbnail = FileThumbnail::decode(path);
    pdfPages::useModule(FeatureModule::besideProgram(QLatin1String(pdfModule::fileName)));
    EXPECT_TRUE(thumbnail.isNull());
    EXPECT_FALSE(FileThumbnail::decode(path).isNull());
}

struct HostilePdf
{
    const char *name;
    QByteArray bytes;
    // Whether a page comes out of it: a file that cannot be read shows its type's icon instead.
    bool picture;
};

class HostilePdfTest : public PdfThumbnailTest, public ::testing::WithParamInterface<HostilePdf>
{
};

// Whatever size a page claims, its picture is no larger than four times the tile.
TEST_P(HostilePdfTest, GivesNoPictureOrABoundedOne)
{
    const QString path = write(QStringLiteral("hostil.pdf"), GetParam().bytes);
    const QImage thumbnail = FileThumbnail::decode(path);
    EXPECT_EQ(!thumbnail.isNull(), GetParam().picture);
    if (!thumbnail.isNull()) {
        EXPECT_LE(thumbnail.width(), 4 * FileThumbnail::coveredPixels.width());
        EXPECT_LE(thumbnail.height(), 4 * FileThumbnail::coveredPixels.height());
    }
}

QByteArray truncatedPdf()
{
    const QByteArray whole = test::pdfWithPageOf("200", "200");
    return whole.left(whole.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostilePdfTest,
    ::testing::Values(HostilePdf{"Empty", QByteArray(), false}, HostilePdf{"OnlyTheHeader", "%PDF-1.7\n", false},
                      HostilePdf{"Garbage", "%PDF-1.4\n" + QByteArray(4096, '\xff'), false},
                      HostilePdf{"Truncated", truncatedPdf(), false},
                      HostilePdf{"HugePage", test::pdfWithPageOf("14400", "14400"), true},
                      HostilePdf{"Sliver", test::pdfWithPageOf("1", "14400"), true},
                      HostilePdf{"NoSize", test::pdfWithPageOf("0", "0"), true},
                      HostilePdf{"NegativeSize", test::pdfWithPageOf("-500", "-500"), true},
                      HostilePdf{"AbsurdNumbers", test::pdfWithPageOf("1e308", "1e308"), true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PdfPagesTest, DrawsNoMoreThanTheLimitAndStopsWhenAsked)
{
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("longo.pdf"));
    ASSERT_TRUE(test::writePdf(path, 5));
    int drawn = 0;
    EXPECT_TRUE(pdfPages::render(path, 3, QSize(100, 100), Qt::KeepAspectRatio, [&](const QImage &page) {
        EXPECT_LE(page.width(), 100);
        EXPECT_EQ(page.height(), 100);
        return ++drawn < 10;
    }));
    EXPECT_EQ(drawn, 3);

    drawn = 0;
    EXPECT_TRUE(pdfPages::render(path, 5, QSize(100, 100), Qt::KeepAspectRatio, [&](const QImage &) {
        return ++drawn < 2;
    }));
    EXPECT_EQ(drawn, 2);
}

} // namespace
