#pragma once
#include <QQuickWindow>
#include <QRegion>

namespace rv {

class NotchRootView;

// The stage window that carries the island: frameless, above other windows, on every desktop,
// no taskbar entry. Only the root view's input region takes the pointer; clicks anywhere else
// fall through to the windows below. Pointer crossings and drags go to the root view.
// With a compositing manager the whole stage is drawn, so the island's shadow and glow blend with
// the desktop around it; without one a transparent pixel shows black, so the window is cut to the
// island's outline as it morphs.
class NotchPanel : public QQuickWindow
{
    Q_OBJECT
public:
    // The window is made at its stage frame: a compositing manager that sees a window resized
    // before it is first shown may keep a shadow drawn for a wrong, opaque guess of it.
    NotchPanel(NotchRootView &rootView, const QRect &frame, QWindow *parent = nullptr);

    // Places the stage; the island's own size changes never move the window.
    void setStageGeometry(const QRect &frame);
    // Whether a compositing manager draws the desktop (true until told otherwise).
    void setCompositing(bool compositing);
    // The island's outline as drawn now, in stage coordinates.
    void setOutline(const QRectF &rect, double topRadius, double bottomRadius);

protected:
    bool event(QEvent *event) override;

private:
    void applyInputRegion();
    void applyMask();

    NotchRootView &m_rootView;
    bool m_compositing = true;
    // Whether the window system took the input region apart from what the window draws.
    bool m_inputShaped = false;
    QRectF m_outlineRect;
    double m_topRadius = 0;
    double m_bottomRadius = 0;
};

} // namespace rv
