#pragma once
#include "app/SnapshotScene.h"

#include <QElapsedTimer>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <functional>
#include <memory>

class QQuickWindow;

namespace rv {

class AnimatedGif;

// Shows a scene of the snapshot mode in a borderless window that takes no focus and counts
// among no open windows, and writes it to a file: one PNG after a delay, or a looping GIF of the
// scene's first three seconds. The outcome goes to `finished`: 0 when the file was written, 1
// when it was not.
class SceneCapture : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        // The window keeps an alpha channel, so clear parts of the scene stay clear.
        bool transparent = false;
        bool gif = false;
        // Seconds before the PNG is taken; the GIF starts at once.
        double pngDelay = 0.6;

        // SNAP_ALPHA, SNAP_GIF and SNAP_DELAY.
        static Options fromEnvironment(const QProcessEnvironment &environment);
    };

    static constexpr int gifFrames = 54;
    static constexpr int gifFramesPerSecond = 18;
    // A GIF counts its delays in hundredths of a second: 1/18 s is 5.56, written as 6.
    static constexpr int gifFrameDelayHundredths = 6;

    SceneCapture(SnapshotScene scene, QString path, Options options, std::function<void(int status)> finished,
                 QObject *parent = nullptr);
    ~SceneCapture() override;

    // Builds the window, shows it at (100, 100) and schedules the capture.
    void start();
    QQuickWindow *window() const { return m_window.get(); }

private:
    void writePng();
    void startGif();
    void addGifFrame(int index);
    void finish(int status);

    SnapshotScene m_scene;
    QString m_path;
    Options m_options;
    std::function<void(int)> m_finished;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<AnimatedGif> m_gif;
    QElapsedTimer m_gifClock;
};

} // namespace rv
