#pragma once
#include <QObject>
#include <functional>
#include <memory>

namespace rv {

class LockScreenMusicController;
class MusicController;
class Scheduler;

// The developer mode that runs the real music reader and lock-screen card for a while, so that
// the screen can be locked and unlocked by hand and the card watched, and then ends the program.
// Its two trace lines go to standard error.
class LockMusicTest : public QObject
{
    Q_OBJECT
public:
    static constexpr double programSeconds = 90;

    // `finished` ends the program once both have stopped.
    LockMusicTest(Scheduler &scheduler, double seconds, std::function<void()> finished, QObject *parent = nullptr);
    ~LockMusicTest() override;

    void start();
    // Stops the card and then the reader, if they still run.
    void stop();

private:
    Scheduler &m_scheduler;
    double m_seconds;
    std::function<void()> m_finished;
    std::unique_ptr<MusicController> m_music;
    std::unique_ptr<LockScreenMusicController> m_card;
};

} // namespace rv
