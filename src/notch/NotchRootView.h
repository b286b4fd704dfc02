#pragma once
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QUrl>
#include <QWindow>
#include <functional>

class QMimeData;

namespace rv {

class X11DragWatch;

// The island's stand-in for a content view: it decides which part of the panel takes the pointer
// (the island, or the drag hot zone while a drag is on anywhere on the desktop), turns the window's pointer entry
// and exit into hover callbacks checked against the real pointer, and is the drop target for
// local files. Coordinates are the panel's own (y down). The panel feeds it the window events.
class NotchRootView : public QObject
{
    Q_OBJECT
public:
    explicit NotchRootView(QObject *parent = nullptr);

    std::function<void()> onEnter;
    std::function<void()> onExit;
    std::function<void()> onDragEnter;
    std::function<void()> onDragExit;
    // Normalised position inside the hot zone: x 0 (left) to 1 (right), y 0 (top) to 1 (bottom).
    std::function<void(QPointF)> onDragMove;
    // The drop's success.
    std::function<bool(const QList<QUrl> &)> onDropFiles;

    // The pointer's position on the screen; the cursor position unless a test says otherwise.
    std::function<QPointF()> pointerLocation;
    // Where trace lines go when the debug variable is set; standard error unless replaced.
    std::function<void(const QString &)> traceSink;

    void setWindow(QWindow *window);
    QWindow *window() const { return m_window; }

    QRectF islandRect() const { return m_islandRect; }
    void setIslandRect(const QRectF &rect) { m_islandRect = rect; }
    QRectF dragHotZone() const { return m_dragHotZone; }
    void setDragHotZone(const QRectF &zone) { m_dragHotZone = zone; }

    // Brings the pointer region in line with the island rectangle; call after every change.
    void refreshTracking();
    // The part of the panel that takes the pointer now: the hot zone while a drag is going on
    // on the desktop or a file drag is over the panel, else the tracked island rectangle (empty:
    // nothing takes the pointer).
    QRectF inputRegion() const;
    // A drag is going on somewhere on the desktop: the hot zone takes the pointer, so that a drag
    // reaching it beside the island finds the panel there.
    void setDesktopDrag(bool dragging);
    bool desktopDrag() const { return m_desktopDrag; }
    // Follows `watch` for the desktop's drags from now on.
    void followDesktopDrags(X11DragWatch &watch);

    bool dragActive() const { return m_dragActive; }
    bool fileDrag() const { return m_fileDrag; }

    void mouseEntered();
    void mouseExited();

    // The drag destination. The answers are the drop action the drag gets (IgnoreAction: none).
    Qt::DropAction draggingEntered(const QMimeData &data, const QPointF &position);
    Qt::DropAction draggingUpdated(const QPointF &position);
    void draggingExited();
    bool prepareForDragOperation(const QPointF &position);
    bool performDragOperation(const QMimeData &data);

    // x from 0 at the zone's left edge to 1 at its right edge, y from 0 at the top to 1 at the
    // bottom, clamped to 0 ... 1.
    static QPointF normalisedDragPosition(const QRectF &zone, const QPointF &position);
    // Only local file URLs count: a drag of text or of remote links carries none.
    static QList<QUrl> fileUrls(const QMimeData &data);

Q_SIGNALS:
    void inputRegionChanged();

private:
    void debugLog(const QString &message) const;
    void setFileDrag(bool fileDrag);
    void endDrag();

    QPointer<QWindow> m_window;
    QRectF m_islandRect;
    QRectF m_dragHotZone;
    bool m_tracking = false;
    QRectF m_trackedRect;
    bool m_dragActive = false;
    bool m_fileDrag = false;
    bool m_desktopDrag = false;
};

// Trace formatting: "(x, y, w, h)" and "(x, y)", each number with at least one decimal.
namespace traceText {
QString number(double value);
QString rect(const QRectF &rect);
QString point(const QPointF &point);
} // namespace traceText

} // namespace rv
