#include "clipboard/ClipThumbnail.h"

#include "clipboard/ClipboardStore.h"
#include "images/ImageReader.h"
#include "ui/CoverImage.h"

#include <QBuffer>
#include <QCache>
#include <QImageReader>
#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QQuickWindow>
#include <QThreadPool>
#include <utility>

namespace rv {

namespace {

// Pictures decoded for the cards now shown, by clip and size; interface thread only.
struct ShownPictures
{
    int thumbnails = 0;
    // In bytes: room for the pictures of every image clip a full history can hold, at card size.
    QCache<QString, QImage> pictures{16 * 1024 * 1024};
};

ShownPictures &shownPictures()
{
    static ShownPictures shown;
    return shown;
}

QString pictureKey(const QString &clipId, const QSize &pixels)
{
    return clipId + u'@' + QString::number(pixels.width()) + u'x' + QString::number(pixels.height());
}

} // namespace

ClipThumbnail::ClipThumbnail(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    ++shownPictures().thumbnails;
}

ClipThumbnail::~ClipThumbnail()
{
    // Decrypted pictures stay in memory only while a card shows one.
    if (--shownPictures().thumbnails == 0)
        shownPictures().pictures.clear();
}

QImage ClipThumbnail::decode(const QByteArray &bytes, const SecretBox &box, const QSize &pixels)
{
    // Decoded at the frame's size: a photo of tens of megapixels is never held whole.
    const auto decodeCovering = [&pixels](const QByteArray &encoded) {
        QBuffer buffer;
        buffer.setData(encoded);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        return imageReader::readScaled(reader, pixels, Qt::KeepAspectRatioByExpanding);
    };
    QImage picture;
    if (const std::optional<QByteArray> opened = box.open(bytes))
        picture = decodeCovering(*opened);
    // Pictures stored before sealing existed, and those not on disk yet.
    if (picture.isNull())
        picture = decodeCovering(bytes);
    if (picture.isNull() || pixels.isEmpty())
        return picture;
    return CoverImage::scaledToCover(picture, pixels);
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

void ClipThumbnail::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    update();
    Q_EMIT radiusChanged();
}

void ClipThumbnail::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    load();
}

QSize ClipThumbnail::framePixels() const
{
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return (size() * ratio).toSize();
}

void ClipThumbnail::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A picture still to come is decoded at the size the frame has now; one already shown is
    // drawn scaled, not decoded again for every size the frame passes through. The frame's size
    // follows bindings on whether there is a picture, so the load waits for the polish before
    // the next frame.
    if (oldGeometry.size().isEmpty() && !newGeometry.size().isEmpty() && !hasImage() && !m_failed) {
        m_loadsAtSize = true;
        polish();
    }
}

void ClipThumbnail::updatePolish()
{
    if (std::exchange(m_loadsAtSize, false))
        load();
}

void ClipThumbnail::load(bool wholeIfSizeless)
{
    // Within a view, the first load waits until every property (the frame's size too) is set.
    if (!isComponentComplete())
        return;
    // A load at the frame's present size is the one the frame's growth waited for.
    m_loadsAtSize = false;
    const quint64 generation = ++m_generation;
    const bool hadImage = hasImage();
    const bool hadFailed = m_failed;
    m_image = QImage();
    m_failed = false;

    std::optional<ClipItem> clip = m_store ? m_store->item(m_clipId) : std::nullopt;
    if (clip && !clip->imageFile)
        clip.reset();
    const QSize pixels = framePixels();
    const QString key = pictureKey(m_clipId, pixels);
    if (!clip) {
        m_failed = m_store && !m_clipId.isEmpty();
    } else if (const QImage *shown = shownPictures().pictures.object(key)) {
        m_image = *shown;
    } else if (pixels.isEmpty() && !wholeIfSizeless) {
        // A card handed an image clip after a text one learns its clip before its frame grows:
        // the picture is decoded once the frame has its size (see geometryChange), not whole now.
        // A picture that is given no size at all is decoded whole, once its bindings have settled.
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (m_generation == generation)
                    load(true);
            },
            Qt::QueuedConnection);
    } else {
        const QString path = m_store->imagePath(*clip);
        const std::optional<QByteArray> inMemory = m_store->unsealedImage(*clip);
        const SecretBox box = m_store->secret();
        QPointer<ClipThumbnail> self(this);
        QThreadPool::globalInstance()->start([self, generation, key, path, inMemory, box, pixels] {
            QImage picture;
            if (inMemory) {
                picture = decode(*inMemory, box, pixels);
            } else if (QFile file(path); file.open(QIODevice::ReadOnly)) {
                picture = decode(file.readAll(), box, pixels);
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, generation, key, picture] {
                    if (self && self->m_generation == generation)
                        self->deliver(picture, key);
                },
                Qt::QueuedConnection);
        });
    }
    update();
    if (hadImage != hasImage() || hadFailed != m_failed)
        Q_EMIT stateChanged();
}

void ClipThumbnail::deliver(const QImage &image, const QString &key)
{
    if (!image.isNull())
        shownPictures().pictures.insert(key, new QImage(image), image.sizeInBytes());
    m_image = image;
    m_failed = image.isNull();
    update();
    Q_EMIT stateChanged();
}

void ClipThumbnail::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    const QRectF frame = boundingRect();
    CoverImage::paint(*painter, m_image, frame, m_radius);
    painter->setPen(QPen(QColor(255, 255, 255, int(0.12 * 255)), 1));
    painter->drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

} // namespace rv
