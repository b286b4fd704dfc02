#include "ui/GradientText.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace rv {

GradientText::GradientText(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setFlag(ItemHasContents);
    measure();
}

void GradientText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    measure();
    Q_EMIT textChanged();
}

void GradientText::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    measure();
    Q_EMIT fontChanged();
}

void GradientText::setFrom(const QColor &color)
{
    if (color == m_from)
        return;
    m_from = color;
    update();
    Q_EMIT colorsChanged();
}

void GradientText::setTo(const QColor &color)
{
    if (color == m_to)
        return;
    m_to = color;
    update();
    Q_EMIT colorsChanged();
}

void GradientText::measure()
{
    const QFontMetricsF metrics(m_font);
    double widest = 0;
    for (const QString &line : m_text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    setImplicitSize(std::ceil(widest), std::ceil(lineCount() * metrics.lineSpacing()));
    update();
}

void GradientText::paint(QPainter *painter)
{
    const QFontMetricsF metrics(m_font);
    QLinearGradient fill(0, 0, std::max(1.0, width()), 0);
    fill.setColorAt(0, m_from);
    fill.setColorAt(1, m_to);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(m_font);
    painter->setPen(QPen(QBrush(fill), 0));
    const QStringList lines = m_text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        painter->drawText(QPointF(0, metrics.ascent() + i * metrics.lineSpacing()), lines.at(i));
}

} // namespace rv
