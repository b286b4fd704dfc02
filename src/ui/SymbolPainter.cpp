#include "ui/SymbolPainter.h"

#include "ui/SymbolTable.h"

#include <QCache>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <cmath>

namespace rv {

namespace {

// A window shows the same few icons many times over (every card's kind and pin), and reading an
// icon is parsing and drawing its SVG: each icon is read once per size and colour. Each window
// paints its icons on its own render thread, hence the lock.
class SymbolLayers
{
public:
    QImage layer(const QString &path, const QSize &size, const QColor &color)
    {
        const QString key = QStringLiteral("%1|%2x%3|%4")
                                .arg(path)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(quint64(color.rgba64()), 16, 16, QLatin1Char('0'));
        {
            const QMutexLocker lock(&m_mutex);
            if (const QImage *kept = m_layers.object(key))
                return *kept;
        }
        QImageReader reader(path);
        reader.setScaledSize(size);
        QImage layer = reader.read();
        if (layer.isNull())
            return layer;
        {
            QPainter layerPainter(&layer);
            layerPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            layerPainter.fillRect(layer.rect(), color);
        }
        const QMutexLocker lock(&m_mutex);
        m_layers.insert(key, new QImage(layer), int(layer.sizeInBytes() / 1024) + 1);
        return layer;
    }

private:
    QMutex m_mutex;
    // Kilobytes: a few hundred icons of the common sizes.
    QCache<QString, QImage> m_layers{1024};
};

SymbolLayers &symbolLayers()
{
    static SymbolLayers layers;
    return layers;
}

} // namespace

bool paintSymbol(QPainter &painter, const QRectF &target, const QString &name, const QColor &color)
{
    const QString path = SymbolTable::resourcePath(name);
    if (path.isEmpty())
        return false;
    // Through Qt's SVG image plugin, which Qt loads with the first icon drawn, rather than the SVG
    // library itself: a start that shows no icon does not map it.
    if (target.isEmpty())
        return QImageReader(path).size().isValid();
    // The icons are black outlines: draw one into its own layer at the painter's device scale,
    // then keep its coverage and replace its colour.
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QTransform &world = painter.worldTransform();
    const qreal zoom = std::sqrt(qAbs(world.determinant()));
    const qreal factor = scale * qMax<qreal>(1.0, zoom);
    const QImage layer = symbolLayers().layer(path, QSize(qCeil(target.width() * factor), qCeil(target.height() * factor)), color);
    if (layer.isNull())
        return false;
    painter.drawImage(target, layer);
    return true;
}

} // namespace rv
