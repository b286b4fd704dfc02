#include "screenshots/ScreenshotCardModel.h"
#include "screenshots/ScreenshotLook.h"
#include "screenshots/ScreenshotThumbnail.h"
#include "screenshots/ScreenshotThumbnailProvider.h"
#include "support/TempFolder.h"
#include "ui/Theme.h"

#include <QGuiApplication>
#include <QImage>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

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

struct FileNameCase
{
    const char *name;
    const char *file;   // UTF-8, relative to a fresh folder
};

void PrintTo(const FileNameCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScreenshotThumbnailProviderTest : public ::testing::TestWithParam<FileNameCase>
{
};

// Through the engine, as a tile asks for its picture: the path must survive the trip from the
// source the view is given to the id the provider receives.
TEST_P(ScreenshotThumbnailProviderTest, AnImageOfTheProviderShowsTheFileWhateverItsName)
{
    test::TempFolder folder;
    const QString path = folder.file(QString::fromUtf8(GetParam().file));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QImage picture(600, 400, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(path, "PNG"));
    const QImage direct = ScreenshotThumbnail::decode(path, ScreenshotThumbnail::Box::Tile, qGuiApp->devicePixelRatio());
    ASSERT_FALSE(direct.isNull());

    QQmlEngine engine;
    ScreenshotThumbnailProvider::install(&engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nImage { asynchronous: true; cache: false }", QUrl());
    const std::unique_ptr<QObject> image(component.createWithInitialProperties(
        {{QStringLiteral("source"), ScreenshotThumbnailProvider::source(path, ScreenshotThumbnail::Box::Tile)}}));
    ASSERT_TRUE(image) << component.errorString().toStdString();
    const QMetaObject *meta = image->metaObject();
    const QMetaEnum status = meta->enumerator(meta->indexOfEnumerator("Status"));
    const int ready = status.keyToValue("Ready");
    const int error = status.keyToValue("Error");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const int now = image->property("status").toInt();
        return now == ready || now == error;
    }));
    EXPECT_EQ(image->property("status").toInt(), ready);
    EXPECT_EQ(image->property("sourceSize").toSize(), direct.size());
}

INSTANTIATE_TEST_SUITE_P(
    Names, ScreenshotThumbnailProviderTest,
    ::testing::Values(FileNameCase{"plain", "Screenshot 2026-12-17 at 10.00.01.png"},
                      FileNameCase{"accented", "Captura de ecrã 2026-12-17 10.00.01.png"},
                      FileNameCase{"accentAsACombiningMark", "Captura de ecra\u0303.png"},
                      FileNameCase{"accentedFolder", "Imagens de ação/Captura.png"},
                      FileNameCase{"hash", "nota #3.png"},
                      FileNameCase{"percent", "100% zoom %41 %2F.png"},
                      FileNameCase{"question", "porquê?.png"},
                      FileNameCase{"emoji", "férias \U0001F3D6\uFE0F \U0001F600.png"},
                      FileNameCase{"delimiters", "a+b&c=d;e [1] {2} @ $ ' \\.png"}),
    [](const ::testing::TestParamInfo<FileNameCase> &info) { return info.param.name; });

} // namespace
