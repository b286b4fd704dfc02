#pragma once
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace rv {

// Holds the lines of a menu or submenu and keeps from them the presses that may be the later
// clicks of a run of clicks on what opened the menu: a menu opening upward over its button puts
// an entry ("Apagar pilha") under the pointer, and a double or triple click on the button must not
// choose it. A run is a row of presses each within the double-click interval of the one before;
// the run the opening press belongs to chooses nothing, however long it goes on. The first press
// after it, and the first of a new run after a pause, reach the lines as before. The keys are
// left alone.
//
// Time is read from the input events themselves (under xcb, the X server's time), never from a
// clock when they are handled, so a busy event loop neither makes a run look slow nor two slow
// clicks look like one.
class MenuLinesGuard : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit MenuLinesGuard(QQuickItem *parent = nullptr);

protected:
    // The menu opens when its lines come into view: the press it opened on is the latest one.
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    bool childMouseEventFilter(QQuickItem *line, QEvent *event) override;

private:
    // Whether the latest press belongs to the run of clicks the menu opened on.
    bool inTheOpeningRun() const;

    std::optional<quint64> m_openingRun;
    // A press was kept from the lines: the moves and release that follow it are kept too.
    bool m_holdingPress = false;
};

} // namespace rv
