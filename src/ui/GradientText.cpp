#include "ui/GradientText.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTextOption>
#include <limits>

namespace rv {

GradientText::GradientText(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    relayout();
}

void GradientText::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    relayout();
    Q_EMIT textChanged();
}

void GradientText::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    relayout();
    Q_EMIT fontChanged();
}

void GradientText::setStartColor(const QColor &color)
{
    if (m_startColor == color)
        return;
    m_startColor = color;
    update();
    Q_EMIT colorsChanged();
}

void GradientText::setEndColor(const QColor &color)
{
    if (m_endColor == color)
        return;
    m_endColor = color;
    update();
    Q_EMIT colorsChanged();
}

void GradientText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width()))
        relayout();
}

double GradientText::layOut(QTextLayout &layout, double width) const
{
    // QTextLayout breaks lines at the Unicode line separator, not at "\n".
    QString text = m_text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(text);
    layout.setFont(m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double lineWidth = width > 0 ? width : std::numeric_limits<double>::max() / 4;
    double y = 0;
    double widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

void GradientText::relayout()
{
    QTextLayout unbounded;
    const double idealWidth = layOut(unbounded, 0);
    m_widestLine = layOut(m_layout, width());
    setImplicitSize(qCeil(idealWidth), qCeil(m_layout.boundingRect().height()));
    update();
    Q_EMIT laidOut();
}

void GradientText::paint(QPainter *painter)
{
    QLinearGradient fill(0, 0, qMax(1.0, m_widestLine), 0);
    fill.setColorAt(0, m_startColor);
    fill.setColorAt(1, m_endColor);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setPen(QPen(QBrush(fill), 1));
    m_layout.draw(painter, QPointF(0, 0));
}

} // namespace rv
