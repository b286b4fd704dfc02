#include "ui/MenuLinesGuard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputEvent>
#include <QStyleHints>
#include <utility>

namespace rv {

namespace {

// The time of the latest mouse press any window of the program got. It watches from the start,
// since a menu is made the first time it opens, after the press that opens it.
class LatestPress : public QObject
{
public:
    using QObject::QObject;

    std::optional<quint64> time;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // A press reaches its window first, then the items in it: the window's copy is enough.
        if (event->type() == QEvent::MouseButtonPress && receiver->isWindowType())
            time = static_cast<QInputEvent *>(event)->timestamp();
        return false;
    }
};

LatestPress *latestPress = nullptr;

void watchPresses()
{
    latestPress = new LatestPress(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(latestPress);
}

Q_COREAPP_STARTUP_FUNCTION(watchPresses)

} // namespace

MenuLinesGuard::MenuLinesGuard(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFiltersChildMouseEvents(true);
}

void MenuLinesGuard::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemVisibleHasChanged && data.boolValue) {
        m_openingPress = latestPress ? latestPress->time : std::nullopt;
        m_holdingPress = false;
    }
    QQuickItem::itemChange(change, data);
}

bool MenuLinesGuard::childMouseEventFilter(QQuickItem *line, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_holdingPress = withinDoubleClickOfOpening(static_cast<QInputEvent *>(event)->timestamp());
        return m_holdingPress;
    case QEvent::MouseMove:
        return m_holdingPress;
    case QEvent::MouseButtonRelease:
        return std::exchange(m_holdingPress, false);
    default:
        return QQuickItem::childMouseEventFilter(line, event);
    }
}

bool MenuLinesGuard::withinDoubleClickOfOpening(quint64 pressTime) const
{
    // A press stamped before the opening one (another source's clock) is not part of its click.
    return m_openingPress && pressTime >= *m_openingPress
        && pressTime - *m_openingPress < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

} // namespace rv
