#include "ui/SymbolPainter.h"
#include "ui/SymbolTable.h"

#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A symbol drawn into a transparent picture of `side` pixels, through a painter scaled by `zoom`.
struct SymbolCase
{
    const char *name;
    const char *symbol;
    int side;
    qreal zoom;
    QColor color;
};

class SymbolPainter : public ::testing::TestWithParam<SymbolCase>
{
protected:
    static QImage canvas()
    {
        QImage image(GetParam().side, GetParam().side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }

    static QRectF target() { return QRectF(0, 0, GetParam().side / GetParam().zoom, GetParam().side / GetParam().zoom); }
};

// The icon's outline rendered by the SVG library at the picture's own pixels, then filled with
// the colour: the look icons have always had.
QImage drawnBySvgRenderer(QImage image, const QString &symbol, const QColor &color)
{
    QImage layer(image.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        QSvgRenderer(rv::SymbolTable::resourcePath(symbol)).render(&layerPainter, QRectF(layer.rect()));
        layerPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        layerPainter.fillRect(layer.rect(), color);
    }
    QPainter painter(&image);
    painter.drawImage(QRectF(image.rect()), layer);
    return image;
}

TEST_P(SymbolPainter, DrawsTheIconAsTheSvgRendererDoesPixelForPixel)
{
    const QString symbol = QString::fromLatin1(GetParam().symbol);
    QImage drawn = canvas();
    {
        QPainter painter(&drawn);
        painter.scale(GetParam().zoom, GetParam().zoom);
        ASSERT_TRUE(rv::paintSymbol(painter, target(), symbol, GetParam().color));
    }
    const QImage expected = drawnBySvgRenderer(canvas(), symbol, GetParam().color);
    EXPECT_NE(drawn, canvas());
    EXPECT_EQ(drawn, expected);
}

// Icons are kept once read: one drawn again, in another colour or size, must not come out as an
// earlier one.
TEST(SymbolPainterAgain, EachColourAndSizeIsDrawnForItself)
{
    const QString symbol = QStringLiteral("doc.on.doc");
    const std::vector<std::pair<int, QColor>> draws{{17, QColor(255, 255, 255)}, {17, QColor(10, 132, 255)},
                                                    {24, QColor(255, 255, 255)}, {17, QColor(255, 255, 255, 153)},
                                                    {17, QColor(10, 132, 255)}, {24, QColor(255, 255, 255)}};
    for (const auto &[side, color] : draws) {
        SCOPED_TRACE(side);
        SCOPED_TRACE(color.name(QColor::HexArgb).toStdString());
        QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QImage drawn = canvas;
        {
            QPainter painter(&drawn);
            ASSERT_TRUE(rv::paintSymbol(painter, QRectF(0, 0, side, side), symbol, color));
        }
        EXPECT_EQ(drawn, drawnBySvgRenderer(canvas, symbol, color));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, SymbolPainter,
    ::testing::Values(SymbolCase{"Outline", "doc.on.doc", 17, 1.0, QColor(255, 255, 255)},
                      SymbolCase{"FilledOnAZoomedPainter", "xmark.circle.fill", 40, 2.0, QColor(10, 132, 255)},
                      SymbolCase{"TranslucentColour", "gearshape", 24, 1.0, QColor(255, 255, 255, 153)}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
