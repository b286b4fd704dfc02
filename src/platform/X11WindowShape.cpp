#include "platform/X11WindowShape.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace rv::x11WindowShape {

bool setInputRegion(QWindow &window, const QRegion &region)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display() || !window.handle())
        return false;
    const qreal scale = window.devicePixelRatio();
    std::vector<XRectangle> rectangles;
    rectangles.reserve(size_t(region.rectCount()));
    for (const QRect &rect : region) {
        const QRect device(QPoint(qRound(rect.x() * scale), qRound(rect.y() * scale)),
                           QSize(qRound(rect.width() * scale), qRound(rect.height() * scale)));
        rectangles.push_back({short(device.x()), short(device.y()), ushort(device.width()), ushort(device.height())});
    }
    Display *display = x11->display();
    XShapeCombineRectangles(display, Window(window.winId()), ShapeInput, 0, 0, rectangles.data(), int(rectangles.size()),
                            ShapeSet, Unsorted);
    XFlush(display);
    return true;
}

} // namespace rv::x11WindowShape
