#pragma once
#include "clipboard/ClipboardStore.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The picture of an image clip on its card: read and opened from the history each time the card
// is built, filling the frame with the excess cut off, in rounded corners with a thin rim.
// `hasImage` is false when the picture cannot be read; the card then shows its kind tile.
class ClipThumbnail : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::ClipboardStore *store READ store WRITE setStore NOTIFY sourceChanged)
    Q_PROPERTY(QString clipId READ clipId WRITE setClipId NOTIFY sourceChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY hasImageChanged)
public:
    explicit ClipThumbnail(QQuickItem *parent = nullptr);

    ClipboardStore *store() const { return m_store; }
    void setStore(ClipboardStore *store);
    QString clipId() const { return m_clipId; }
    void setClipId(const QString &id);
    bool hasImage() const { return !m_image.isNull(); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void hasImageChanged();

private:
    void load();

    QPointer<ClipboardStore> m_store;
    QString m_clipId;
    QImage m_image;
};

} // namespace rv
