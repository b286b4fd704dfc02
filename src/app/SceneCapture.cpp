/*
 * Turns a scene into one file and reports a single status through the callback. start() makes the
 * window, then a timer leads either to one grab saved as PNG or to a chain of GIF frames in which
 * each frame schedules the next. Success and failure alike end in finish().
 */
#include "app/SceneCapture.h"

#include "app/AnimatedGif.h"
#include "app/SnapshotChoice.h"

#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

namespace rv {

SceneCapture::Options SceneCapture::Options::fromEnvironment(const QProcessEnvironment &environment)
{
    // SNAP_ALPHA and SNAP_GIF count by presence, so even an empty value turns them on.
    return {environment.contains(QStringLiteral("SNAP_ALPHA")), environment.contains(QStringLiteral("SNAP_GIF")),
            snapshotChoice::pngDelay(environment.value(QStringLiteral("SNAP_DELAY")).toUtf8())};
}

SceneCapture::SceneCapture(SnapshotScene scene, QString path, Options options, std::function<void(int)> finished,
                           QObject *parent)
    : QObject(parent)
    , m_scene(std::move(scene))
    , m_path(std::move(path))
    , m_options(options)
    , m_finished(std::move(finished))
{
}

SceneCapture::~SceneCapture()
{
    // The window's items read the scene's stores: it goes first.
    m_window.reset();
}

void SceneCapture::start()
{
    // Read when a window is made, so it must be set before.
    if (m_options.transparent)
        QQuickWindow::setDefaultAlphaBuffer(true);
    m_window.reset(m_scene.createWindow());
    if (!m_window) {
        // Even this failure is reported from the event loop, so the callback does not run while
        // start() is still on the stack.
        QTimer::singleShot(0, this, [this] { finish(1); });
        return;
    }
    m_window->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_window->setGeometry(100, 100, m_scene.size.width(), m_scene.size.height());
    m_window->show();

    if (m_options.gif) {
        QTimer::singleShot(0, this, &SceneCapture::startGif);
        return;
    }
    // Rounded up to whole milliseconds, so 0.0005 s waits 1 ms rather than 0; the bound keeps a
    // huge delay within the int the timer takes.
    const double delayMs = std::ceil(m_options.pngDelay * 1000.0);
    QTimer::singleShot(int(std::min<double>(delayMs, INT_MAX)), this, &SceneCapture::writePng);
}

void SceneCapture::writePng()
{
    const QImage image = m_window->grabWindow();
    finish(!image.isNull() && image.save(m_path, "PNG") ? 0 : 1);
}

void SceneCapture::startGif()
{
    m_gif = AnimatedGif::create(m_path, m_scene.size);
    if (!m_gif)
        return finish(1);
    m_gifClock.start();
    addGifFrame(0);
}

void SceneCapture::addGifFrame(int index)
{
    if (!m_gif->addFrame(m_window->grabWindow(), gifFrameDelayHundredths))
        return finish(1);
    if (index + 1 == gifFrames)
        return finish(m_gif->close() ? 0 : 1);
    // Each frame is due at its own moment from the first, so late frames do not add up.
    const qint64 due = qint64(std::llround((index + 1) * 1000.0 / gifFramesPerSecond));
    // Frame 1 is due 56 ms after the clock started and frame 18 at 1000 ms; a frame already late
    // is taken with no wait.
    QTimer::singleShot(int(std::max<qint64>(0, due - m_gifClock.elapsed())), Qt::PreciseTimer, this,
                       [this, index] { addGifFrame(index + 1); });
}

void SceneCapture::finish(int status)
{
    m_gif.reset();
    m_finished(status);
}

} // namespace rv
