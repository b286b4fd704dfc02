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
    // What each side gives to something that takes no popup (the island's ears, which curve out
    // beside its body at the top): popups keep their margin from the body's edge instead.
    Q_PROPERTY(double sideInset READ sideInset WRITE setSideInset NOTIFY sideInsetChanged)
public:
    explicit PopupArea(QQuickItem *parent = nullptr);

    // The nearest area holding `item` (the item itself included), or none.
    static PopupArea *around(QQuickItem *item);

    bool settled() const { return m_settled; }
    void setSettled(bool settled);
    double sideInset() const { return m_sideInset; }
    void setSideInset(double inset);

Q_SIGNALS:
    void settledChanged();
    void sideInsetChanged();

private:
    bool m_settled = true;
    double m_sideInset = 0;
};

} // namespace rv
