#pragma once
#include <QQuickWindow>

namespace rv {

class NotchRootView;

// The stage window that carries the island: frameless, above other windows, on every desktop,
// no taskbar entry. Only the root view's input region takes the pointer; clicks anywhere else
// fall through to the windows below. Pointer crossings and drags go to the root view.
class NotchPanel : public QQuickWindow
{
    Q_OBJECT
public:
    explicit NotchPanel(NotchRootView &rootView, QWindow *parent = nullptr);

    // Places the stage; the island's own size changes never move the window.
    void setStageGeometry(const QRect &frame);

protected:
    bool event(QEvent *event) override;

private:
    void applyInputRegion();

    NotchRootView &m_rootView;
};

} // namespace rv
