#include "camera/CameraPreview.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace rv {

CameraPreview::CameraPreview(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setFillColor(Qt::black);
    setOpaquePainting(true);
    connect(&m_engine, &CameraEngine::frameChanged, this, [this] { update(); });
}

void CameraPreview::setRadius(double radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    // Rounded corners let what lies behind show through them.
    setFillColor(radius > 0 ? QColor(Qt::transparent) : QColor(Qt::black));
    setOpaquePainting(radius <= 0);
    update();
    Q_EMIT radiusChanged();
}

void CameraPreview::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    if (m_engine.hasDefaultInput())
        m_engine.start();
}

// Frames are converted only here, so a frame that is never drawn is never converted.
void CameraPreview::paint(QPainter *painter)
{
    if (m_radius > 0) {
        QPainterPath shape;
        shape.addRoundedRect(boundingRect(), m_radius, m_radius);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(shape, Qt::black);
        painter->setClipPath(shape);
    }
    const QImage image = m_engine.latestFrame();
    if (image.isNull() || width() <= 0 || height() <= 0)
        return;
    // The middle of the image with the item's proportions, as large as the image allows.
    const double scale = std::max(width() / image.width(), height() / image.height());
    const QSizeF shown(width() / scale, height() / scale);
    const QRectF source(QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(width(), 0);
    painter->scale(-1, 1);
    painter->drawImage(QRectF(0, 0, width(), height()), image, source);
}

} // namespace rv
