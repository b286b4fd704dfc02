#include "platform/CompositorWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdint>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <xcb/xproto.h>

namespace rv {

namespace {

// The wire layout of an XFixes selection event, as far as the selection it names.
struct SelectionEventWire
{
    std::uint8_t responseType;
    std::uint8_t subtype;
    std::uint16_t sequence;
    std::uint32_t window;
    std::uint32_t owner;
    std::uint32_t selection;
};

} // namespace

CompositorWatch::CompositorWatch(QObject *parent)
    : QObject(parent)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return;
    Display *display = x11->display();
    int errorBase = 0;
    if (!XFixesQueryExtension(display, &m_xfixesEventBase, &errorBase))
        return;
    m_display = display;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    m_selection = XInternAtom(display, name.constData(), False);
    XFixesSelectSelectionInput(display, DefaultRootWindow(display), m_selection,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
                                   | XFixesSelectionClientCloseNotifyMask);
    m_active = XGetSelectionOwner(display, m_selection) != None;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CompositorWatch::~CompositorWatch()
{
    if (m_display)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CompositorWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != m_xfixesEventBase + XFixesSelectionNotify)
        return false;
    if (static_cast<const SelectionEventWire *>(message)->selection == m_selection)
        recheck();
    // Qt follows the same selection for its own bookkeeping: let the event go on.
    return false;
}

void CompositorWatch::recheck()
{
    // Asked again rather than read from the event: events of a quick stop and start may arrive
    // after the selection changed once more.
    const bool active = XGetSelectionOwner(static_cast<Display *>(m_display), m_selection) != None;
    if (active == m_active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
}

} // namespace rv
