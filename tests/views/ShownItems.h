#pragma once
#include <QQuickItem>
#include <QString>

namespace rv::test {

// The visible items under `root` made from the view file `type`, in the order of the item tree.
inline QList<QQuickItem *> shown(QQuickItem &root, const char *type)
{
    QList<QQuickItem *> found;
    for (QQuickItem *item : root.childItems()) {
        if (!item->isVisible())
            continue;
        if (QByteArray(item->metaObject()->className()).startsWith(type))
            found.append(item);
        found += shown(*item, type);
    }
    return found;
}

inline QQuickItem *shownNamed(QQuickItem &root, const QString &objectName)
{
    for (QQuickItem *item : root.childItems()) {
        if (!item->isVisible())
            continue;
        if (item->objectName() == objectName)
            return item;
        if (QQuickItem *found = shownNamed(*item, objectName))
            return found;
    }
    return nullptr;
}

inline QString labelOf(const QQuickItem &line)
{
    return line.property("entry").toMap().value(QStringLiteral("label")).toString();
}

inline QPoint centreOf(const QQuickItem &item)
{
    return item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint();
}

} // namespace rv::test
