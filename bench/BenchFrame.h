#pragma once
#include "BenchProcess.h"

#include <QQuickWindow>

namespace rv::bench {

// Waits until the window has drawn a frame that started after this call.
inline bool nextFrame(QQuickWindow &window, int milliseconds = 10000)
{
    bool drawn = false;
    const QMetaObject::Connection connection =
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&drawn] { drawn = true; });
    window.update();
    const bool ok = waitFor([&] { return drawn; }, milliseconds);
    QObject::disconnect(connection);
    return ok;
}

} // namespace rv::bench
