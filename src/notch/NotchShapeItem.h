#pragma once
#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QVariantList>
#include <optional>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The island's outline filled with one colour, over the item's whole rectangle, and optionally
// stroked along its inside (the stroke is clipped to the outline, as an edge drawn on the island):
// in one colour or a top-to-bottom gradient; a one-colour stroke can be blurred over `strokeBlur`
// points. The radii
// are plain properties, so a Behavior animates the corners. Pointer input counts only inside the
// outline.
class NotchShapeItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NotchShape)
    Q_PROPERTY(qreal topRadius READ topRadius WRITE setTopRadius NOTIFY topRadiusChanged)
    Q_PROPERTY(qreal bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY bottomRadiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY strokeChanged)
    // Each {position, color}, top to bottom; when given, it replaces `strokeColor`.
    Q_PROPERTY(QVariantList strokeStops READ strokeStops WRITE setStrokeStops NOTIFY strokeChanged)
    Q_PROPERTY(qreal strokeBlur READ strokeBlur WRITE setStrokeBlur NOTIFY strokeChanged)
    // Where content inside the outline may be cut with a plain rectangular clip (item coordinates).
    Q_PROPERTY(QRectF innerRect READ innerRect NOTIFY outlineChanged)
public:
    explicit NotchShapeItem(QQuickItem *parent = nullptr);

    qreal topRadius() const { return m_topRadius; }
    void setTopRadius(qreal radius);
    qreal bottomRadius() const { return m_bottomRadius; }
    void setBottomRadius(qreal radius);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal width);
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor &color);
    QVariantList strokeStops() const { return m_strokeStops; }
    void setStrokeStops(const QVariantList &stops);
    qreal strokeBlur() const { return m_strokeBlur; }
    void setStrokeBlur(qreal blur);

    QRectF innerRect() const;

    bool contains(const QPointF &point) const override;
    void paint(QPainter *painter) override;

Q_SIGNALS:
    // The size or a radius changed: on every frame of a spring that morphs the island.
    void outlineChanged();
    void topRadiusChanged();
    void bottomRadiusChanged();
    void colorChanged();
    void strokeChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // The outline of the present size and radii, made once for them: the hit test asks for it
    // at every pointer move, and a spring that settles repaints many frames at one size.
    const QPainterPath &outline() const;

    qreal m_topRadius = 10;
    qreal m_bottomRadius = 12;
    QColor m_color = Qt::black;
    qreal m_strokeWidth = 0;
    QColor m_strokeColor;
    QVariantList m_strokeStops;
    qreal m_strokeBlur = 0;
    struct Outline
    {
        QRectF rect;
        qreal topRadius = 0;
        qreal bottomRadius = 0;
        QPainterPath path;
    };
    mutable std::optional<Outline> m_outline;
};

} // namespace rv
