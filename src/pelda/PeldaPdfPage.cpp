/*
 * Paints one page of a preview, centred and scaled to fit the item, and repaints when the preview,
 * its content or the page index changes.
 */
#include "pelda/PeldaPdfPage.h"

#include <QPainter>

namespace rv {

PeldaPdfPage::PeldaPdfPage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void PeldaPdfPage::setPreview(PeldaPreview *preview)
{
    if (m_preview == preview)
        return;
    // Without this, the former preview's changes would still trigger repaints here.
    if (m_preview)
        disconnect(m_preview, nullptr, this, nullptr);
    m_preview = preview;
    if (m_preview) {
        connect(m_preview, &PeldaPreview::changed, this, [this] {
            update();
            Q_EMIT sourceChanged();
        });
    }
    update();
    Q_EMIT sourceChanged();
}

void PeldaPdfPage::setPageIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    update();
    Q_EMIT sourceChanged();
}

QImage PeldaPdfPage::page() const
{
    return m_preview ? m_preview->page(m_index) : QImage();
}

double PeldaPdfPage::aspect() const
{
    const QImage image = page();
    // Height over width, 0 without a page: 600 by 900 gives 1.5.
    return image.isNull() ? 0 : double(image.height()) / image.width();
}

void PeldaPdfPage::paint(QPainter *painter)
{
    const QImage image = page();
    if (image.isNull())
        return;
    // A 100 by 200 page in a 300 by 300 item becomes 150 by 300, with 75 free on each side.
    const QSizeF fitted = QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(), fitted.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image);
}

} // namespace rv
