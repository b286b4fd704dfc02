#pragma once
#include <QColor>
#include <QDateTime>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace rv {

// The liquid of a usage badge, clipped to its rounded square. The waves move only while `moving`
// is set and motion is not reduced, redrawing at most 30 times a second; a still liquid keeps
// the shape of its last frame (phase 0 under reduced motion) and costs nothing.
class LiquidUsageSurface : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double percent READ percent WRITE setPercent NOTIFY percentChanged)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
    Q_PROPERTY(bool moving READ moving WRITE setMoving NOTIFY movingChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // Opaque fills, for reduced transparency.
    Q_PROPERTY(bool solid READ solid WRITE setSolid NOTIFY solidChanged)
public:
    explicit LiquidUsageSurface(QQuickItem *parent = nullptr);

    double percent() const { return m_percent; }
    void setPercent(double percent);
    QColor tint() const { return m_tint; }
    void setTint(const QColor &tint);
    bool moving() const { return m_moving; }
    void setMoving(bool moving);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);
    bool solid() const { return m_solid; }
    void setSolid(bool solid);

    // Where the wave phase comes from (the wall clock unless replaced).
    void setClock(std::function<QDateTime()> clock);
    double phase() const { return m_phase; }
    const QTimer &frameTimer() const { return m_frames; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void percentChanged();
    void tintChanged();
    void movingChanged();
    void reduceMotionChanged();
    void solidChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void nextFrame();
    void updateFrames();

    double m_percent = 0;
    QColor m_tint = Qt::white;
    bool m_moving = false;
    bool m_reduceMotion = false;
    bool m_solid = false;
    double m_phase = 0;
    std::function<QDateTime()> m_clock;
    QTimer m_frames;
};

} // namespace rv
