#pragma once
#include <QObject>

class QSocketNotifier;

namespace rv {

// Whether a drag and drop is going on anywhere on the X display, whatever program started it.
// A drag source takes the XdndSelection as its drag starts; the drag lasts until the pointer's
// buttons are all up again, or the source gives the selection up or goes away. The watch follows
// that on a connection of its own, through XFixes selection events and, only while a drag lasts,
// the raw button releases of XInput 2 (seen even while the source holds the pointer grabbed).
// Nothing is polled. Off X11, or on a display without XFixes or XInput 2.2, it never reports a
// drag.
class X11DragWatch final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
public:
    // Watches the display named by $DISPLAY when the program runs on X11.
    explicit X11DragWatch(QObject *parent = nullptr);
    ~X11DragWatch() override;

    bool dragging() const { return m_dragging; }

Q_SIGNALS:
    void draggingChanged();

private:
    void readEvents();
    void setDragging(bool dragging);
    bool buttonsUp() const;

    void *m_display = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    unsigned long m_selection = 0;
    int m_xfixesEventBase = 0;
    int m_xinputOpcode = 0;
    bool m_dragging = false;
};

} // namespace rv
