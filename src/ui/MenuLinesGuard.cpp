#include "ui/MenuLinesGuard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputEvent>
#include <QStyleHints>
#include <utility>

namespace rv {

namespace {

// The latest mouse press any window of the program got, and the run of clicks it belongs to. It
// watches from the start, since a menu is made the first time it opens, after the press that
// opens it.
class LatestPress : public QObject
{
public:
    using QObject::QObject;

    std::optional<quint64> time;
    // Counts the runs: a press past the double-click interval of the one before starts the next.
    quint64 run = 0;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // A press reaches its window first, then the items in it: the window's copy is enough.
        if (event->type() != QEvent::MouseButtonPress || !receiver->isWindowType())
            return false;
        const quint64 pressTime = static_cast<QInputEvent *>(event)->timestamp();
        const auto interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        // A press stamped before the one before it (another source's clock) is no part of its run.
        if (!time || pressTime < *time || pressTime - *time >= interval)
            ++run;
        time = pressTime;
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
        m_openingRun = latestPress && latestPress->time ? std::optional(latestPress->run) : std::nullopt;
        m_holdingPress = false;
    }
    QQuickItem::itemChange(change, data);
}

bool MenuLinesGuard::childMouseEventFilter(QQuickItem *line, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_holdingPress = inTheOpeningRun();
        return m_holdingPress;
    case QEvent::MouseMove:
        return m_holdingPress;
    case QEvent::MouseButtonRelease:
        return std::exchange(m_holdingPress, false);
    default:
        return QQuickItem::childMouseEventFilter(line, event);
    }
}

bool MenuLinesGuard::inTheOpeningRun() const
{
    return m_openingRun && latestPress && latestPress->run == *m_openingRun;
}

} // namespace rv
