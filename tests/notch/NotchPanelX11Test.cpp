#include "notch/NotchGeometry.h"
#include "notch/NotchPanel.h"
#include "notch/NotchRootView.h"
#include "notch/NotchShape.h"
#include "notch/RimProgressItem.h"
#include "platform/X11DragWatch.h"

#include <QGuiApplication>
#include <QRegion>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <thread>

#include "support/SecondX11Client.h"

// Xlib's macros last, after every header that could use those names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

using namespace rv;

namespace {

// A program dragging a file, on a connection of its own: it owns the XdndSelection with a window
// and hands the file list to whoever asks for it, on a thread, since the program's own thread
// waits for that answer. `other`, another connection, tells the thread to stop when the source
// goes: the source's own connection is the thread's alone.
class FileDragSource
{
public:
    explicit FileDragSource(Display *other)
        : m_display(XOpenDisplay(qgetenv("DISPLAY").constData()))
        , m_other(other)
    {
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        m_uriList = XInternAtom(m_display, "text/uri-list", False);
        m_stop = XInternAtom(m_display, "RV_TEST_STOP", False);
        XSetSelectionOwner(m_display, XInternAtom(m_display, "XdndSelection", False), m_window, CurrentTime);
        XSync(m_display, False);
        m_server = std::thread([this] { serve(); });
    }

    ~FileDragSource()
    {
        XClientMessageEvent message{};
        message.type = ClientMessage;
        message.window = m_window;
        message.message_type = m_stop;
        message.format = 32;
        XSendEvent(m_other, m_window, False, NoEventMask, reinterpret_cast<XEvent *>(&message));
        XFlush(m_other);
        m_server.join();
        XCloseDisplay(m_display);
    }

    Window window() const { return m_window; }
    Atom uriList() const { return m_uriList; }

private:
    void serve()
    {
        for (;;) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == m_stop)
                return;
            if (event.type != SelectionRequest)
                continue;
            const XSelectionRequestEvent &request = event.xselectionrequest;
            XSelectionEvent reply{};
            reply.type = SelectionNotify;
            reply.requestor = request.requestor;
            reply.selection = request.selection;
            reply.target = request.target;
            reply.time = request.time;
            if (request.target == m_uriList) {
                const QByteArray files = "file:///tmp/report.pdf\r\n";
                XChangeProperty(m_display, request.requestor, request.property, m_uriList, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(files.constData()), int(files.size()));
                reply.property = request.property;
            }
            XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent *>(&reply));
            XFlush(m_display);
        }
    }

    Display *m_display;
    Display *m_other;
    Window m_window = None;
    Atom m_uriList = None;
    Atom m_stop = None;
    std::thread m_server;
};

// The panel's window as the X server sees it, read by a second client: what it draws (the
// bounding shape) and where it takes the pointer (the input shape).
class NotchPanelOnX11 : public test::SecondX11Client
{
protected:
    void SetUp() override
    {
        SecondX11Client::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        panel = std::make_unique<NotchPanel>(root, stage);
        root.setIslandRect(island);
        root.refreshTracking();
        panel->setOutline(island, 10, 12);
    }

    void TearDown() override
    {
        if (m_other) {
            XTestFakeButtonEvent(m_other, 1, False, CurrentTime);
            XSync(m_other, False);
        }
        panel.reset();
        SecondX11Client::TearDown();
    }

    // What the panel asked of the X server, once the server has done all of it: the program's own
    // connection sends its requests when it flushes, not when the panel makes them.
    QRegion shape(int kind) const
    {
        XSync(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display(), False);
        int count = 0;
        int ordering = 0;
        XRectangle *rectangles = XShapeGetRectangles(m_other, Window(panel->winId()), kind, &count, &ordering);
        QRegion region;
        for (int index = 0; index < count; ++index)
            region += QRect(rectangles[index].x, rectangles[index].y, rectangles[index].width, rectangles[index].height);
        if (rectangles)
            XFree(rectangles);
        return region;
    }

    // Where the window sits and how large it is, as the X server sees it.
    QRect serverGeometry() const
    {
        XSync(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display(), False);
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(m_other, Window(panel->winId()), &attributes))
            return {};
        return QRect(attributes.x, attributes.y, attributes.width, attributes.height);
    }

    // The top-level window a drag source finds at `point` of the stage, as sources do: the X server
    // answers with the window whose input shape holds the point.
    Window windowAt(QPointF point) const
    {
        XSync(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display(), False);
        const QPoint global = stage.topLeft() + point.toPoint();
        int x = 0;
        int y = 0;
        Window child = None;
        XTranslateCoordinates(m_other, DefaultRootWindow(m_other), DefaultRootWindow(m_other), global.x(), global.y(), &x,
                              &y, &child);
        return child;
    }

    // An XDND message of `source` to `target`; `point` is in stage coordinates.
    void sendDnd(const char *type, Window target, const FileDragSource &source, QPointF point = {}) const
    {
        XClientMessageEvent message{};
        message.type = ClientMessage;
        message.window = target;
        message.message_type = XInternAtom(m_other, type, False);
        message.format = 32;
        message.data.l[0] = long(source.window());
        if (qstrcmp(type, "XdndEnter") == 0) {
            message.data.l[1] = 5L << 24; // protocol version 5, the types in the message
            message.data.l[2] = long(source.uriList());
        } else if (qstrcmp(type, "XdndPosition") == 0) {
            const QPoint global = stage.topLeft() + point.toPoint();
            message.data.l[2] = (long(global.x()) << 16) | long(global.y());
            message.data.l[3] = CurrentTime;
            message.data.l[4] = long(XInternAtom(m_other, "XdndActionCopy", False));
        }
        XSendEvent(m_other, target, False, NoEventMask, reinterpret_cast<XEvent *>(&message));
        XFlush(m_other);
    }

    const QRect stage{410, 0, 780, 452};
    const QRectF island = notchLayout::islandRect(QSizeF(780, 452), QSizeF(220, 32));
    // Without a compositor the window keeps the rim meter's stroke, which lies half outside the outline.
    const QRegion outline = notchShape::regionWithRim(island, 10, 12, RimProgressItem::lineWidth + 1);
    NotchRootView root;
    std::unique_ptr<NotchPanel> panel;
};

// A compositing manager that sees the window resized before its first showing may keep a shadow
// drawn for it as if it were opaque, over the whole stage.
TEST_F(NotchPanelOnX11, TheWindowIsMadeAtItsStageFrameBeforeItShows)
{
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(serverGeometry(), stage);
}

TEST_F(NotchPanelOnX11, WithACompositorTheWholeStageIsDrawnAndOnlyTheIslandTakesThePointer)
{
    EXPECT_EQ(shape(ShapeInput), QRegion(island.toRect()));
    EXPECT_EQ(shape(ShapeBounding), QRegion(0, 0, 780, 452));
}

TEST_F(NotchPanelOnX11, WithoutACompositorTheWindowIsTheOutline)
{
    panel->setCompositing(false);
    EXPECT_EQ(shape(ShapeBounding), outline);
    EXPECT_EQ(shape(ShapeInput), QRegion(island.toRect()));

    panel->setCompositing(true);
    EXPECT_EQ(shape(ShapeBounding), QRegion(0, 0, 780, 452));
}

// While a drag goes on anywhere on the desktop the drop zone around the island takes the pointer;
// without a compositor the window is cut to it too, in the island's shape.
TEST_F(NotchPanelOnX11, ADesktopDragOpensTheDropZoneWithOrWithoutACompositor)
{
    const QRectF zone = notchLayout::dragHotZone(island);
    root.setDragHotZone(zone);
    root.setDesktopDrag(true);
    EXPECT_EQ(shape(ShapeInput), QRegion(zone.toAlignedRect()));
    EXPECT_EQ(shape(ShapeBounding), QRegion(0, 0, 780, 452));

    panel->setCompositing(false);
    EXPECT_EQ(shape(ShapeBounding), outline.united(notchShape::region(zone, 10, 12)));

    root.setDesktopDrag(false);
    EXPECT_EQ(shape(ShapeBounding), outline);
    EXPECT_EQ(shape(ShapeInput), QRegion(island.toRect()));
}

// A file dragged by another program into the zone beside the island, not onto the island itself,
// reaches the island; with no drag going on, the pointer there reaches whatever lies below.
TEST_F(NotchPanelOnX11, AFileDraggedBesideTheIslandByAnotherProgramReachesIt)
{
    bool entered = false;
    root.onDragEnter = [&] { entered = true; };
    const QRectF zone = notchLayout::dragHotZone(island);
    root.setDragHotZone(zone);
    X11DragWatch watch;
    root.followDesktopDrags(watch);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    const QPointF beside(zone.left() + 36, island.center().y());
    ASSERT_FALSE(island.contains(beside));
    EXPECT_EQ(windowAt(beside), Window(None));

    // A drag is made with the button held down.
    XTestFakeButtonEvent(m_other, 1, True, CurrentTime);
    XSync(m_other, False);
    FileDragSource source(m_other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.desktopDrag(); }));
    const Window target = windowAt(beside);
    ASSERT_EQ(target, Window(panel->winId()));
    sendDnd("XdndEnter", target, source);
    sendDnd("XdndPosition", target, source, beside);
    EXPECT_TRUE(QTest::qWaitFor([&] { return entered; }));
    EXPECT_TRUE(root.dragActive());

    sendDnd("XdndLeave", target, source);
    XSetSelectionOwner(m_other, XInternAtom(m_other, "XdndSelection", False), None, CurrentTime);
    XSync(m_other, False);
    EXPECT_TRUE(QTest::qWaitFor([&] { return root.inputRegion() == island; }));
    EXPECT_EQ(windowAt(beside), Window(None));
}

} // namespace
