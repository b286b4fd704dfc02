#pragma once
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The island's rectangle as the bound of the menus, submenus and tooltips of the items inside it,
// and whether the island is at rest: tooltips come only then, and menus close when it moves.
class PopupArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool settled READ settled WRITE setSettled NOTIFY settledChanged)
public:
    explicit PopupArea(QQuickItem *parent = nullptr);

    // The nearest area holding `item` (the item itself included), or none.
    static PopupArea *around(QQuickItem *item);

    bool settled() const { return m_settled; }
    void setSettled(bool settled);

Q_SIGNALS:
    void settledChanged();

private:
    bool m_settled = true;
};

} // namespace rv
