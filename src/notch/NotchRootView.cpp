/*
 * Keeps the rectangle that takes the pointer and turns the panel's raw crossings and drags into
 * callbacks. The island rectangle, tracked by refreshTracking(), is the normal region; either of
 * two drag flags switches it to the hot zone, and each switch is signalled so that the panel can
 * reshape itself. A drag enters, is updated on each move, and ends by leaving or by a drop that is
 * first prepared and then performed. Whether the drag is inside the hot zone is remembered between
 * these calls, so entering is reported once per visit.
 */
#include "notch/NotchRootView.h"

#include "platform/X11DragWatch.h"

#include <QCursor>
#include <QMimeData>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace rv {

namespace traceText {

QString number(double value)
{
    QString text = QString::number(value, 'g', 15);
    // Adds a decimal to whole numbers only: 5 becomes "5.0", while 1e+20 stays as it is. The test
    // for "n" leaves "nan" and "inf" alone.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
        text += QLatin1String(".0");
    return text;
}

QString rect(const QRectF &rect)
{
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(number(rect.x()), number(rect.y()), number(rect.width()), number(rect.height()));
}

QString point(const QPointF &point)
{
    return QStringLiteral("(%1, %2)").arg(number(point.x()), number(point.y()));
}

} // namespace traceText

NotchRootView::NotchRootView(QObject *parent)
    : QObject(parent)
    , pointerLocation([] { return QPointF(QCursor::pos()); })
    , traceSink([](const QString &line) {
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
        std::fflush(stderr);
    })
{
}

void NotchRootView::setWindow(QWindow *window)
{
    m_window = window;
}

void NotchRootView::refreshTracking()
{
    // An unchanged rectangle sends no signal, even if the hot zone was changed. An empty island
    // never counts as tracked, so each call with one goes on to signal.
    if (m_tracking && m_trackedRect == m_islandRect)
        return;
    m_tracking = false;
    m_trackedRect = QRectF();
    if (m_islandRect.width() > 0 && m_islandRect.height() > 0) {
        m_tracking = true;
        m_trackedRect = m_islandRect;
        const QRectF bounds = m_window ? QRectF(QPointF(0, 0), m_window->size()) : QRectF();
        const QRectF windowFrame = m_window ? QRectF(m_window->geometry()) : QRectF();
        debugLog(QStringLiteral("[hover] tracking rect=%1 bounds=%2 windowFrame=%3")
                     .arg(traceText::rect(m_islandRect), traceText::rect(bounds), traceText::rect(windowFrame)));
    }
    Q_EMIT inputRegionChanged();
}

QRectF NotchRootView::inputRegion() const
{
    // An empty hot zone is passed over, so a drag cannot take the pointer region away from the
    // island.
    return (m_fileDrag || m_desktopDrag) && !m_dragHotZone.isEmpty() ? m_dragHotZone : m_trackedRect;
}

void NotchRootView::setDesktopDrag(bool dragging)
{
    if (m_desktopDrag == dragging)
        return;
    m_desktopDrag = dragging;
    Q_EMIT inputRegionChanged();
}

void NotchRootView::followDesktopDrags(X11DragWatch &watch)
{
    connect(&watch, &X11DragWatch::draggingChanged, this, [this, &watch] { setDesktopDrag(watch.dragging()); });
    // Picks up a drag that was already going on before the connection was made.
    setDesktopDrag(watch.dragging());
}

void NotchRootView::mouseEntered()
{
    const QPointF screen = pointerLocation();
    const QString where = traceText::point(screen) + QStringLiteral(" islandRect=") + traceText::rect(m_islandRect);
    // The window also reports crossings of the wider hot zone, so the entry counts only if the
    // pointer really is over the island. Without a window entries are dropped, whereas
    // mouseExited() lets exits through, so hover cannot stick.
    if (m_window && m_islandRect.contains(m_window->mapFromGlobal(screen))) {
        debugLog(QStringLiteral("[hover] ENTER screen=") + where);
        if (onEnter)
            onEnter();
    } else {
        debugLog(QStringLiteral("[hover] ENTER fantasma ignorado screen=") + where);
    }
}

void NotchRootView::mouseExited()
{
    const QPointF screen = pointerLocation();
    const QString where = traceText::point(screen) + QStringLiteral(" islandRect=") + traceText::rect(m_islandRect);
    if (m_window && m_islandRect.contains(m_window->mapFromGlobal(screen))) {
        debugLog(QStringLiteral("[hover] EXIT fantasma ignorado screen=") + where);
    } else {
        debugLog(QStringLiteral("[hover] EXIT screen=") + where);
        if (onExit)
            onExit();
    }
}

QPointF NotchRootView::normalisedDragPosition(const QRectF &zone, const QPointF &position)
{
    // The floor of 1 prevents a division by zero for an empty zone. In a zone 340 wide starting at
    // 220, x 305 gives 85 / 340 = 0.25.
    const double nx = (position.x() - zone.left()) / std::max(zone.width(), 1.0);
    const double ny = (position.y() - zone.top()) / std::max(zone.height(), 1.0);
    return {std::clamp(nx, 0.0, 1.0), std::clamp(ny, 0.0, 1.0)};
}

QList<QUrl> NotchRootView::fileUrls(const QMimeData &data)
{
    QList<QUrl> files;
    if (!data.hasUrls())
        return files;
    for (const QUrl &url : data.urls()) {
        if (url.isLocalFile())
            files.append(url);
    }
    return files;
}

void NotchRootView::setFileDrag(bool fileDrag)
{
    if (m_fileDrag == fileDrag)
        return;
    m_fileDrag = fileDrag;
    Q_EMIT inputRegionChanged();
}

Qt::DropAction NotchRootView::draggingEntered(const QMimeData &data, const QPointF &position)
{
    // The data is looked at only on entry; the moves that follow carry just a position and rely on
    // this flag.
    setFileDrag(!fileUrls(data).isEmpty());
    return draggingUpdated(position);
}

Qt::DropAction NotchRootView::draggingUpdated(const QPointF &position)
{
    if (!m_fileDrag)
        return Qt::IgnoreAction;
    if (m_dragHotZone.contains(position)) {
        // The move callback comes before the enter callback, so the receiver already has a
        // position when the drag becomes active.
        if (onDragMove)
            onDragMove(normalisedDragPosition(m_dragHotZone, position));
        if (!m_dragActive) {
            m_dragActive = true;
            if (onDragEnter)
                onDragEnter();
        }
        return Qt::CopyAction;
    }
    if (m_dragActive) {
        m_dragActive = false;
        if (onDragExit)
            onDragExit();
    }
    return Qt::IgnoreAction;
}

// Can be called repeatedly: the exit callback runs only if the drag was active, and the region
// signal only if the flag changes.
void NotchRootView::endDrag()
{
    setFileDrag(false);
    if (m_dragActive) {
        m_dragActive = false;
        if (onDragExit)
            onDragExit();
    }
}

void NotchRootView::draggingExited()
{
    endDrag();
}

bool NotchRootView::prepareForDragOperation(const QPointF &position)
{
    // A refused drop ends the drag here, since performDragOperation() is then not called by the
    // panel.
    if (m_fileDrag && m_dragActive && m_dragHotZone.contains(position))
        return true;
    endDrag();
    return false;
}

bool NotchRootView::performDragOperation(const QMimeData &data)
{
    // Cleared without the exit callback: with files the drop callback closes the drag, and only a
    // drop without local files reports an exit.
    m_dragActive = false;
    setFileDrag(false);
    const QList<QUrl> files = fileUrls(data);
    if (files.isEmpty()) {
        if (onDragExit)
            onDragExit();
        return false;
    }
    return onDropFiles ? onDropFiles(files) : false;
}

void NotchRootView::debugLog(const QString &message) const
{
    if (qEnvironmentVariableIsSet("TESMAR_PELDA_DEBUG") && traceSink)
        traceSink(message);
}

} // namespace rv
