#pragma once
#include "views/IslandViewRender.h"

#include <QQuickItem>
#include <QString>

namespace rv::test {

// The label of a menu line.
inline QString labelOf(const QQuickItem &line)
{
    return line.property("entry").toMap().value(QStringLiteral("label")).toString();
}

inline QPoint centreOf(const QQuickItem &item)
{
    return item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint();
}

} // namespace rv::test
