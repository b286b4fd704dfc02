#include "screenshots/ScreenshotCardModel.h"
#include "screenshots/ScreenshotLook.h"
#include "screenshots/ScreenshotThumbnail.h"
#include "screenshots/ScreenshotThumbnailProvider.h"
#include "support/TempFolder.h"
#include "ui/Theme.h"

#include <QImage>
#include <QUrl>
#include <gtest/gtest.h>

using namespace rv;

namespace {

struct SnippetCase
{
    const char *name;
    QVariant snippet;
    bool shows;
    QString line;
};

void PrintTo(const SnippetCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScreenshotCardSnippetTest : public ::testing::TestWithParam<SnippetCase>
{
};

TEST_P(ScreenshotCardSnippetTest, ShowsOneLineOfTextOrNone)
{
    ScreenshotCardModel card;
    card.setSnippet(GetParam().snippet);
    EXPECT_EQ(card.showsSnippet(), GetParam().shows);
    EXPECT_EQ(card.snippetLine(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Snippets, ScreenshotCardSnippetTest,
    ::testing::Values(SnippetCase{"lineFeedsBecomeSpaces", QStringLiteral("a\nb"), true, QStringLiteral("a b")},
                      SnippetCase{"empty", QString(), false, QString()},
                      SnippetCase{"none", QVariant(), false, QString()}),
    [](const ::testing::TestParamInfo<SnippetCase> &info) { return info.param.name; });

TEST(ScreenshotCardTest, HoverLiftsWithCyanBorderAndShadow)
{
    ScreenshotCardModel card;
    EXPECT_EQ(card.shadowOpacity(), 0.0);
    EXPECT_EQ(card.borderWidth(), 1.0);
    EXPECT_NEAR(card.borderColor().alphaF(), 0.09, 0.01);
    card.setHover(true);
    EXPECT_EQ(card.shadowOpacity(), 0.35);
    EXPECT_EQ(card.borderWidth(), 1.4);
    EXPECT_EQ(card.borderColor().rgb(), Theme::cyan().rgb());
    EXPECT_NEAR(card.borderColor().alphaF(), 0.70, 0.01);
    EXPECT_EQ(card.hoverDuration(), 170);
    card.setReduceMotion(true);
    EXPECT_EQ(card.hoverDuration(), 0);
}

TEST(ScreenshotCardTest, NameIsTheLastPathComponent)
{
    ScreenshotCardModel card;
    card.setPath(QStringLiteral("/p/Captura de ecrã.png"));
    EXPECT_EQ(card.fileName(), QStringLiteral("Captura de ecrã.png"));
}

struct ThumbnailCase
{
    const char *name;
    ScreenshotThumbnail::Box box;
    double pixelRatio;
    QSize expected;
};

void PrintTo(const ThumbnailCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScreenshotThumbnailTest : public ::testing::TestWithParam<ThumbnailCase>
{
};

TEST_P(ScreenshotThumbnailTest, CoversTheBoxKeepingTheAspect)
{
    test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("big.png"));
    QImage big(2880, 1800, QImage::Format_RGB32);
    big.fill(Qt::darkCyan);
    ASSERT_TRUE(big.save(path));
    const QImage thumb = ScreenshotThumbnail::decode(path, GetParam().box, GetParam().pixelRatio);
    EXPECT_NEAR(thumb.width(), GetParam().expected.width(), 1);
    EXPECT_NEAR(thumb.height(), GetParam().expected.height(), 1);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ScreenshotThumbnailTest,
                         ::testing::Values(ThumbnailCase{"tile", ScreenshotThumbnail::Box::Tile, 1, {118, 74}},
                                           ThumbnailCase{"card", ScreenshotThumbnail::Box::Card, 1, {434, 271}},
                                           ThumbnailCase{"tileOnAFineScreen", ScreenshotThumbnail::Box::Tile, 2, {237, 148}},
                                           ThumbnailCase{"cardOnAFineScreen", ScreenshotThumbnail::Box::Card, 2, {868, 543}}),
                         [](const ::testing::TestParamInfo<ThumbnailCase> &info) { return info.param.name; });

TEST(ScreenshotThumbnailTest, NeverEnlargesAndGivesNoneForAFileThatIsNoPicture)
{
    test::TempFolder folder;
    QImage small(100, 60, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(folder.file(QStringLiteral("small.png"))));
    EXPECT_EQ(ScreenshotThumbnail::decode(folder.file(QStringLiteral("small.png")), ScreenshotThumbnail::Box::Card, 1).size(),
              QSize(100, 60));
    folder.write(QStringLiteral("x.png"), "just some text");
    EXPECT_TRUE(ScreenshotThumbnail::decode(folder.file(QStringLiteral("x.png")), ScreenshotThumbnail::Box::Tile, 1).isNull());
}

TEST(ScreenshotThumbnailTest, SourceCarriesThePathPercentEncoded)
{
    const QString source = ScreenshotThumbnailProvider::source(QStringLiteral("/p/a#b?.png"), ScreenshotThumbnail::Box::Tile);
    EXPECT_EQ(source, QStringLiteral("image://screenshot-thumbnail/tile/%2Fp%2Fa%23b%3F.png"));
    EXPECT_EQ(QUrl(source).path(QUrl::FullyEncoded), QStringLiteral("/tile/%2Fp%2Fa%23b%3F.png"));
}

} // namespace
