#include "screenshots/ScreenshotPreviewItem.h"

#include "screenshots/ScreenshotDetailModel.h"

#include <QPainter>

namespace rv {

ScreenshotPreviewItem::ScreenshotPreviewItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void ScreenshotPreviewItem::setDetail(ScreenshotDetailModel *detail)
{
    if (m_detail == detail)
        return;
    if (m_detail)
        disconnect(m_detail, nullptr, this, nullptr);
    m_detail = detail;
    if (detail)
        connect(detail, &ScreenshotDetailModel::imageChanged, this, [this] { update(); });
    Q_EMIT detailChanged();
    update();
}

void ScreenshotPreviewItem::paint(QPainter *painter)
{
    if (!m_detail || !m_detail->imageLoaded())
        return;
    const QImage &image = m_detail->image();
    QSizeF fitted = QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), fitted);
    target.moveCenter(boundingRect().center());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image);
}

} // namespace rv
