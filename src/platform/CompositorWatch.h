#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>

namespace rv {

// Whether a compositing manager draws the windows, so that a translucent window blends with the
// desktop instead of showing black where it is transparent. On X11 that is an owner of the
// selection _NET_WM_CM_S<screen>; the watch follows it starting and stopping through the XFixes
// selection events, without polling. Other window systems (Wayland, offscreen) always compose.
class CompositorWatch final : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
public:
    explicit CompositorWatch(QObject *parent = nullptr);
    ~CompositorWatch() override;

    bool active() const { return m_active; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    void activeChanged();

private:
    void recheck();

    void *m_display = nullptr;
    unsigned long m_selection = 0;
    int m_xfixesEventBase = 0;
    bool m_active = true;
};

} // namespace rv
