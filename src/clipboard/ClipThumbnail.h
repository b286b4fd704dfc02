#pragma once
#include "clipboard/ClipboardStore.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The picture of an image clip on its card: read and opened from the history off the interface
// thread (nothing is written), scaled to the frame, filling it with the excess cut off, in
// rounded corners with a thin rim. A picture that arrives after its card has gone, or after the
// card has moved to another clip, is dropped. Pictures are kept at the size drawn while any
// card shows one, so a card made again, or handed another clip already seen, shows its picture
// at once without reading and decoding it again; a clip's picture never changes.
class ClipThumbnail : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::ClipboardStore *store READ store WRITE setStore NOTIFY sourceChanged)
    Q_PROPERTY(QString clipId READ clipId WRITE setClipId NOTIFY sourceChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // The picture has arrived.
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY stateChanged)
    // The load has ended without a picture: no such clip, or its file is missing or unreadable.
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
public:
    explicit ClipThumbnail(QQuickItem *parent = nullptr);
    ~ClipThumbnail() override;

    // Opens the bytes with `box` or else takes them as read, and decodes the picture at the size
    // that covers `pixels` (whole when `pixels` is empty). Null when nothing decodes.
    static QImage decode(const QByteArray &bytes, const SecretBox &box, const QSize &pixels);

    ClipboardStore *store() const { return m_store; }
    void setStore(ClipboardStore *store);
    QString clipId() const { return m_clipId; }
    void setClipId(const QString &id);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool hasImage() const { return !m_image.isNull(); }
    bool failed() const { return m_failed; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void radiusChanged();
    void stateChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    QSize framePixels() const;
    void load(bool wholeIfSizeless = false);
    void deliver(const QImage &image, const QString &key);

    QPointer<ClipboardStore> m_store;
    QString m_clipId;
    double m_radius = 8;
    QImage m_image;
    bool m_failed = false;
    // The frame has grown from nothing while its picture was still to come.
    bool m_loadsAtSize = false;
    // Moves on with each load: a picture of an earlier one is dropped.
    quint64 m_generation = 0;
};

} // namespace rv
