/*
 * Shows a named symbol as a square painted item. The setters store a value, refresh what depends
 * on it and notify, while painting hands name and colour to paintSymbol.
 */
#include "ui/SymbolIcon.h"

#include "ui/SymbolPainter.h"
#include "ui/SymbolTable.h"

#include <QPainter>
#include <QQmlInfo>

namespace rv {

SymbolIcon::SymbolIcon(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    const double side = sideFor(m_pointSize);
    setImplicitSize(side, side);
}

double SymbolIcon::sideFor(double pointSize)
{
    // The default 13 points give a side of 15.6.
    return pointSize * 1.2;
}

void SymbolIcon::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    // During creation the check waits for componentComplete(), so a name set from QML is reported
    // once, not twice.
    if (isComponentComplete())
        checkName();
    update();
    Q_EMIT nameChanged();
}

void SymbolIcon::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void SymbolIcon::setPointSize(double pointSize)
{
    if (qFuzzyCompare(m_pointSize, pointSize))
        return;
    m_pointSize = pointSize;
    const double side = sideFor(pointSize);
    setImplicitSize(side, side);
    Q_EMIT pointSizeChanged();
}

void SymbolIcon::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    checkName();
}

// A view naming a symbol the table lacks is a mistake in that view: say so where QML errors go.
void SymbolIcon::checkName()
{
    if (!m_name.isEmpty() && SymbolTable::resourcePath(m_name).isEmpty())
        qmlWarning(this) << "unknown symbol " << m_name;
}

void SymbolIcon::paint(QPainter *painter)
{
    const qreal side = qMin(width(), height());
    // The largest centred square: a 20 × 16 item draws into 16 × 16, starting 2 from the left.
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    paintSymbol(*painter, square, m_name, m_color);
}

} // namespace rv
