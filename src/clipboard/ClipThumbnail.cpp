#include "clipboard/ClipThumbnail.h"

#include "clipboard/ClipboardStore.h"

#include <QPainter>
#include <QPainterPath>

namespace rv {

namespace {
constexpr double cornerRadius = 8;
}

ClipThumbnail::ClipThumbnail(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ClipThumbnail::setStore(ClipboardStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    load();
    Q_EMIT sourceChanged();
}

void ClipThumbnail::setClipId(const QString &id)
{
    if (m_clipId == id)
        return;
    m_clipId = id;
    load();
    Q_EMIT sourceChanged();
}

void ClipThumbnail::load()
{
    const bool had = hasImage();
    m_image = QImage();
    if (m_store && !m_clipId.isEmpty()) {
        const QUuid id(m_clipId);
        for (const ClipItem &clip : m_store->items()) {
            if (clip.id == id && clip.imageFile) {
                m_image = m_store->image(clip);
                break;
            }
        }
    }
    update();
    if (had != hasImage())
        Q_EMIT hasImageChanged();
}

void ClipThumbnail::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    const QRectF frame = boundingRect();
    QPainterPath shape;
    shape.addRoundedRect(frame, cornerRadius, cornerRadius);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->save();
    painter->setClipPath(shape);
    // Fill the frame keeping the aspect; what overflows is cut off around the centre.
    const QSizeF filled = QSizeF(m_image.size()).scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(frame.center().x() - filled.width() / 2, frame.center().y() - filled.height() / 2,
                        filled.width(), filled.height());
    painter->drawImage(target, m_image);
    painter->restore();
    painter->setPen(QPen(QColor(255, 255, 255, int(0.12 * 255)), 1));
    painter->drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
}

} // namespace rv
