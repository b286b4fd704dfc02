#pragma once
#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The rim arc trimmed to `progress`, stroked with a left-to-right gradient of `colors` over a soft
// glow of the last colour. The arc follows the outline of a rectangle `reach` inside the item on
// every side: the item stands out of the island by that much, since a painted item shows nothing
// past its own bounds and the stroke and its glow lie half outside the outline. Radius changes
// take effect at once. Unless the glow may reach outside, it is kept inside the outline, where the
// island's fill lies under it. It takes no pointer input: clicks reach the island below.
class RimProgressItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RimProgress)
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QVariantList colors READ colorValues WRITE setColorValues NOTIFY colorsChanged)
    Q_PROPERTY(qreal topRadius READ topRadius WRITE setTopRadius NOTIFY topRadiusChanged)
    Q_PROPERTY(qreal bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY bottomRadiusChanged)
    Q_PROPERTY(bool glowsOutside READ glowsOutside WRITE setGlowsOutside NOTIFY glowsOutsideChanged)
    Q_PROPERTY(qreal reach READ reachValue CONSTANT)
public:
    static constexpr qreal lineWidth = 2.5;
    static constexpr qreal glowRadius = 4;
    static constexpr qreal glowOpacity = 0.55;
    // How far the stroke and its glow reach past the arc, with a pixel for their soft edge.
    static constexpr qreal reach = lineWidth / 2 + glowRadius + 1;

    explicit RimProgressItem(QQuickItem *parent = nullptr);

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor> &colors);
    // For QML: colours or colour names; entries that are neither are left out.
    QVariantList colorValues() const;
    void setColorValues(const QVariantList &values);
    qreal topRadius() const { return m_topRadius; }
    void setTopRadius(qreal radius);
    qreal bottomRadius() const { return m_bottomRadius; }
    void setBottomRadius(qreal radius);
    bool glowsOutside() const { return m_glowsOutside; }
    void setGlowsOutside(bool glowsOutside);
    static qreal reachValue() { return reach; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void progressChanged();
    void colorsChanged();
    void topRadiusChanged();
    void bottomRadiusChanged();
    void glowsOutsideChanged();

private:
    qreal m_progress = 0;
    QList<QColor> m_colors;
    qreal m_topRadius = 10;
    qreal m_bottomRadius = 12;
    bool m_glowsOutside = true;
};

} // namespace rv
