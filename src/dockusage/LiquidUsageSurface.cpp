#include "dockusage/LiquidUsageSurface.h"

#include "dockusage/LiquidGeometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace rv {

namespace {

QColor withAlpha(QColor colour, double opacity)
{
    colour.setAlphaF(float(opacity));
    return colour;
}

QPainterPath body(const QList<QPointF> &wave, QSizeF size)
{
    QPainterPath path(wave.first());
    for (qsizetype k = 1; k < wave.size(); ++k)
        path.lineTo(wave.at(k));
    path.lineTo(size.width(), size.height());
    path.lineTo(0, size.height());
    path.closeSubpath();
    return path;
}

} // namespace

LiquidUsageSurface::LiquidUsageSurface(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    setAntialiasing(true);
    m_frames.setInterval(int(std::ceil(liquid::frameSeconds * 1000)));
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &LiquidUsageSurface::nextFrame);
}

void LiquidUsageSurface::setPercent(double percent)
{
    if (m_percent == percent || (std::isnan(m_percent) && std::isnan(percent)))
        return;
    m_percent = percent;
    update();
    Q_EMIT percentChanged();
}

void LiquidUsageSurface::setTint(const QColor &tint)
{
    if (m_tint == tint)
        return;
    m_tint = tint;
    update();
    Q_EMIT tintChanged();
}

void LiquidUsageSurface::setMoving(bool moving)
{
    if (m_moving == moving)
        return;
    m_moving = moving;
    updateFrames();
    Q_EMIT movingChanged();
}

void LiquidUsageSurface::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    updateFrames();
    Q_EMIT reduceMotionChanged();
}

void LiquidUsageSurface::setSolid(bool solid)
{
    if (m_solid == solid)
        return;
    m_solid = solid;
    update();
    Q_EMIT solidChanged();
}

void LiquidUsageSurface::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    nextFrame();
}

void LiquidUsageSurface::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateFrames();
}

void LiquidUsageSurface::updateFrames()
{
    const bool run = m_moving && !m_reduceMotion && isVisible() && window();
    if (m_reduceMotion)
        m_phase = 0;
    else if (run || m_phase == 0)
        m_phase = liquid::phase(m_clock(), false);
    if (run && !m_frames.isActive())
        m_frames.start();
    else if (!run)
        m_frames.stop();
    update();
}

void LiquidUsageSurface::nextFrame()
{
    m_phase = liquid::phase(m_clock(), m_reduceMotion);
    update();
}

void LiquidUsageSurface::paint(QPainter *painter)
{
    const QSizeF size(width(), height());
    const double side = std::min(size.width(), size.height());
    const std::optional<liquid::Surface> surface = liquid::surface(m_percent, size, m_phase);
    if (!surface || side <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), size), liquid::cornerRadius(side), liquid::cornerRadius(side));
    painter->setClipPath(clip);

    const liquid::Opacities opacity = liquid::opacities(m_solid);
    painter->fillPath(body(surface->back, size), withAlpha(m_tint, opacity.back));

    QLinearGradient front(0, surface->baseline, 0, size.height());
    front.setColorAt(0, withAlpha(m_tint, opacity.frontTop));
    front.setColorAt(1, withAlpha(Qt::black, opacity.frontBottom));
    painter->fillPath(body(surface->front, size), front);

    QLinearGradient line(0, 0, size.width(), 0);
    line.setColorAt(0, withAlpha(Qt::white, 0.15));
    line.setColorAt(0.5, withAlpha(Qt::white, 0.85));
    line.setColorAt(1, withAlpha(m_tint, 0.6));
    painter->setPen(QPen(QBrush(line), liquid::surfaceLineWidth(side)));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(surface->front.constData(), int(surface->front.size()));
}

} // namespace rv
