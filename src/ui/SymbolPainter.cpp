#include "ui/SymbolPainter.h"

#include "ui/SymbolTable.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace rv {

bool paintSymbol(QPainter &painter, const QRectF &target, const QString &name, const QColor &color)
{
    const QString path = SymbolTable::resourcePath(name);
    if (path.isEmpty())
        return false;
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return false;
    if (target.isEmpty())
        return true;
    // The icons are black outlines: draw one into its own layer at the painter's device scale,
    // then keep its coverage and replace its colour.
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QTransform &world = painter.worldTransform();
    const qreal zoom = std::sqrt(qAbs(world.determinant()));
    const qreal factor = scale * qMax<qreal>(1.0, zoom);
    QImage layer(qCeil(target.width() * factor), qCeil(target.height() * factor),
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        renderer.render(&layerPainter, QRectF(QPointF(0, 0), QSizeF(layer.size())));
        layerPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        layerPainter.fillRect(layer.rect(), color);
    }
    painter.drawImage(target, layer);
    return true;
}

} // namespace rv
