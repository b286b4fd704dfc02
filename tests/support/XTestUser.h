#pragma once
#include <QPoint>
#include <QQuickItem>
#include <QString>

// Xlib's macros last: they clash with names in Qt's headers.
#include "support/SecondX11Client.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace rv::test {

// A user at the test display's keyboard and pointer: keys and clicks come through the X server
// (XTest), so the focus and activation the program gets from it are part of what is tested.
class XTestUser : public SecondX11Client
{
protected:
    void press(KeySym key, KeySym modifier = NoSymbol)
    {
        if (modifier != NoSymbol)
            XTestFakeKeyEvent(m_other, XKeysymToKeycode(m_other, modifier), True, 0);
        XTestFakeKeyEvent(m_other, XKeysymToKeycode(m_other, key), True, 0);
        XTestFakeKeyEvent(m_other, XKeysymToKeycode(m_other, key), False, 0);
        if (modifier != NoSymbol)
            XTestFakeKeyEvent(m_other, XKeysymToKeycode(m_other, modifier), False, 0);
        XSync(m_other, False);
    }

    // Lower-case letters, digits, "-" and "." only.
    void type(const QString &text)
    {
        for (const QChar c : text) {
            if (c == QLatin1Char('-'))
                press(XK_minus);
            else if (c == QLatin1Char('.'))
                press(XK_period);
            else
                press(XStringToKeysym(QString(c).toLatin1().constData()));
        }
    }

    void click(QQuickItem *item, int times = 1)
    {
        const QPoint at = item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        XTestFakeMotionEvent(m_other, -1, at.x(), at.y(), 0);
        for (int i = 0; i < times; ++i) {
            XTestFakeButtonEvent(m_other, 1, True, 0);
            XTestFakeButtonEvent(m_other, 1, False, 0);
        }
        XSync(m_other, False);
    }
};

} // namespace rv::test
