/*
 * Paints a provider's square tile: its application icon if one is set, else a rounded placeholder
 * holding the provider's mark or, without a mark, a symbol. The setters store a value, schedule a
 * repaint and signal the change; painting reads both values back. Sizes are fractions of the
 * item's width, and bitmaps are made in device pixels to stay sharp on scaled displays. An
 * unrecognised provider string leaves the tile empty, even with an icon set.
 */
#include "dockusage/UsageProviderTile.h"

#include "dockusage/DockUsageProvider.h"
#include "dockusage/LiquidGeometry.h"
#include "dockusage/UsageBadgeLook.h"
#include "ui/SymbolPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

namespace rv {

namespace {

const std::map<DockUsageProvider, QImage> &marks()
{
    // Loaded by the first paint that needs a mark, then shared by all tiles.
    static const std::map<DockUsageProvider, QImage> loaded = dockUsageProvider::bundledMarks();
    return loaded;
}

// The mark in one colour, as a template image.
QImage tinted(const QImage &mark, QSize size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fits the mark without distortion and centres it: a 200×100 mark in a 66×66 image becomes
    // 66×33, drawn 16 pixels from the top.
    const QSize fitted = mark.size().scaled(size, Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted),
                      mark);
    // SourceIn keeps the alpha already painted and replaces its colour, so the fill shows only in
    // the mark's shape.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    return image;
}

} // namespace

UsageProviderTile::UsageProviderTile(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void UsageProviderTile::setProvider(const QString &provider)
{
    if (m_provider == provider)
        return;
    m_provider = provider;
    update();
    Q_EMIT providerChanged();
}

void UsageProviderTile::setIcon(const QVariant &icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    update();
    Q_EMIT iconChanged();
}

void UsageProviderTile::paint(QPainter *painter)
{
    const double side = width();
    if (side <= 0)
        return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const std::optional<DockUsageProvider> provider = dockUsageProvider::fromRawValue(m_provider);
    if (!provider)
        return;
    const QRectF square(0, 0, side, side);
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    if (m_icon.canConvert<QIcon>() && !m_icon.value<QIcon>().isNull()) {
        // Application icons keep a margin inside their square; scaled up, they fill the tile.
        const double scaled = 1.25 * side;
        // The target overhangs the item on all sides: with a side of 40 it runs from −5 to 45.
        const QRectF target(square.center() - QPointF(scaled / 2, scaled / 2), QSizeF(scaled, scaled));
        const int pixels = int(std::ceil(scaled * ratio));
        painter->drawPixmap(target, m_icon.value<QIcon>().pixmap(QSize(pixels, pixels)), QRectF());
        return;
    }
    const double radius = liquid::cornerRadius(side);
    QPainterPath tile;
    tile.addRoundedRect(square, radius, radius);
    painter->fillPath(tile, usageBadgeLook::placeholderFill(*provider));
    const auto mark = marks().find(*provider);
    if (mark != marks().end()) {
        const double markSide = 0.66 * side;
        const QSize pixels(int(std::ceil(markSide * ratio)), int(std::ceil(markSide * ratio)));
        // Sits slightly above centre: with a side of 100 the mark is 66 wide, its left edge at 17
        // and its top at 11.5.
        const QRectF target(square.center() - QPointF(markSide / 2, markSide / 2 + 0.055 * side), QSizeF(markSide, markSide));
        painter->drawImage(target, tinted(mark->second, pixels, usageBadgeLook::markColour(*provider)));
        return;
    }
    const double symbolSide = 0.52 * side;
    paintSymbol(*painter, QRectF(square.center() - QPointF(symbolSide / 2, symbolSide / 2), QSizeF(symbolSide, symbolSide)),
                usageBadgeLook::fallbackSymbol(*provider), dockUsageProvider::tint(*provider));
}

} // namespace rv
