#include "notch/NotchPanel.h"

#include "notch/NotchRootView.h"
#include "platform/X11WindowHints.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QRegion>

namespace rv {

NotchPanel::NotchPanel(NotchRootView &rootView, QWindow *parent)
    : QQuickWindow(parent)
    , m_rootView(rootView)
{
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setColor(Qt::transparent);
    setTitle(QStringLiteral("RodudoVirer"));
    m_rootView.setWindow(this);
    connect(&m_rootView, &NotchRootView::inputRegionChanged, this, &NotchPanel::applyInputRegion);
    create();
    x11WindowHints::showOnAllDesktops(*this);
    applyInputRegion();
}

void NotchPanel::setStageGeometry(const QRect &frame)
{
    setGeometry(frame);
}

void NotchPanel::applyInputRegion()
{
    const QRect region = m_rootView.inputRegion().toAlignedRect();
    // An empty mask would mean "no mask", the whole stage: with no island nothing takes input.
    setFlag(Qt::WindowTransparentForInput, region.isEmpty());
    setMask(region.isEmpty() ? QRegion() : QRegion(region));
}

bool NotchPanel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        m_rootView.mouseEntered();
        break;
    case QEvent::Leave:
        m_rootView.mouseExited();
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const Qt::DropAction action = event->type() == QEvent::DragEnter
            ? m_rootView.draggingEntered(*drag->mimeData(), drag->position())
            : m_rootView.draggingUpdated(drag->position());
        if (action == Qt::IgnoreAction) {
            drag->ignore();
        } else {
            drag->setDropAction(action);
            drag->accept();
        }
        return true;
    }
    case QEvent::DragLeave:
        m_rootView.draggingExited();
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const bool accepted = m_rootView.prepareForDragOperation(drop->position())
            && m_rootView.performDragOperation(*drop->mimeData());
        if (accepted) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        break;
    }
    return QQuickWindow::event(event);
}

} // namespace rv
