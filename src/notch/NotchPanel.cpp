#include "notch/NotchPanel.h"

#include "notch/NotchRootView.h"
#include "notch/NotchShape.h"
#include "notch/RimProgressItem.h"
#include "platform/X11WindowHints.h"
#include "platform/X11WindowShape.h"

#include <QDragMoveEvent>
#include <QDropEvent>

namespace rv {

NotchPanel::NotchPanel(NotchRootView &rootView, const QRect &frame, QWindow *parent)
    : QQuickWindow(parent)
    , m_rootView(rootView)
{
    setGeometry(frame);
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

void NotchPanel::setCompositing(bool compositing)
{
    if (m_compositing == compositing)
        return;
    m_compositing = compositing;
    applyMask();
}

void NotchPanel::setOutline(const QRectF &rect, double topRadius, double bottomRadius)
{
    m_outlineRect = rect;
    m_topRadius = topRadius;
    m_bottomRadius = bottomRadius;
    if (!m_compositing)
        applyMask();
}

void NotchPanel::applyInputRegion()
{
    const QRect region = m_rootView.inputRegion().toAlignedRect();
    setFlag(Qt::WindowTransparentForInput, region.isEmpty());
    m_inputShaped = x11WindowShape::setInputRegion(*this, QRegion(region));
    applyMask();
}

void NotchPanel::applyMask()
{
    // Without a compositor the window is cut to the outline, and the pointer is taken where the
    // outline and the input region meet. While the drop zone takes the pointer the window is cut
    // to it as well, in the island's shape: a drag beside the island finds the panel there, and
    // the island looks wider for as long as the drag lasts.
    // The outline follows every frame of the island's spring, so its region is worked out only
    // here, where it is used. The rim's stroke, the rim meter's too, lies half outside the
    // outline, a pixel more holds its soft edge; the meter's glow stays inside the outline.
    if (!m_compositing && !m_outlineRect.isEmpty()) {
        const QRegion outline =
            notchShape::regionWithRim(m_outlineRect, m_topRadius, m_bottomRadius, RimProgressItem::lineWidth + 1);
        const QRectF input = m_rootView.inputRegion();
        if (input == m_rootView.dragHotZone())
            return setMask(outline.united(notchShape::region(input, m_topRadius, m_bottomRadius)));
        return setMask(outline);
    }
    if (m_inputShaped)
        return setMask(QRegion());
    // Where input cannot be shaped apart (Wayland, offscreen) the mask is the input region. An
    // empty mask would mean "no mask", the whole stage: with no island nothing takes input.
    const QRect region = m_rootView.inputRegion().toAlignedRect();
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
        // A kept file dragged out of the Pelda tab starts over the island: it is no drop to keep.
        if (drag->source()) {
            drag->ignore();
            return true;
        }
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
