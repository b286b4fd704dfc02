#include "ui/SymbolPainter.h"

#include "ui/SymbolTable.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cmath>

namespace rv {

bool paintSymbol(QPainter &painter, const QRectF &target, const QString &name, const QColor &color)
{
    const QString path = SymbolTable::resourcePath(name);
    if (path.isEmpty())
        return false;
    // Through Qt's SVG image plugin, which Qt loads with the first icon drawn, rather than the SVG
    // library itself: a start that shows no icon does not map it.
    QImageReader reader(path);
    if (target.isEmpty())
        return reader.size().isValid();
    // The icons are black outlines: draw one into its own layer at the painter's device scale,
    // then keep its coverage and replace its colour.
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QTransform &world = painter.worldTransform();
    const qreal zoom = std::sqrt(qAbs(world.determinant()));
    const qreal factor = scale * qMax<qreal>(1.0, zoom);
    reader.setScaledSize(QSize(qCeil(target.width() * factor), qCeil(target.height() * factor)));
    QImage layer = reader.read();
    if (layer.isNull())
        return false;
    {
        QPainter layerPainter(&layer);
        layerPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        layerPainter.fillRect(layer.rect(), color);
    }
    painter.drawImage(target, layer);
    return true;
}

} // namespace rv
