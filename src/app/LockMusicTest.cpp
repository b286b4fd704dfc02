/*
 * Runs a music reader and a lock-screen card built on it for a set number of seconds, then takes
 * both down and reports the end. The timer and the destructor share stop() as the way down.
 */
#include "app/LockMusicTest.h"

#include "infra/Scheduler.h"
#include "music/LockScreenMusicController.h"
#include "music/MusicController.h"

#include <cstdio>

namespace rv {

LockMusicTest::LockMusicTest(Scheduler &scheduler, double seconds, std::function<void()> finished, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_seconds(seconds)
    , m_finished(std::move(finished))
{
}

LockMusicTest::~LockMusicTest()
{
    stop();
}

void LockMusicTest::start()
{
    m_music = std::make_unique<MusicController>();
    m_card = std::make_unique<LockScreenMusicController>(*m_music);
    m_music->start();
    m_card->start();
    std::fprintf(stderr, "[lock-music-test] ready for %s seconds; lock and unlock manually\n",
                 qPrintable(QString::number(m_seconds)));
    m_scheduler.after(m_seconds, this, [this] {
        stop();
        std::fputs("[lock-music-test] finished; reader and panel stopped\n", stderr);
        m_finished();
    });
}

void LockMusicTest::stop()
{
    // The card stands for the pair, so a second stop, such as the destructor's after the timer's,
    // does nothing.
    if (!m_card)
        return;
    m_card->stop();
    m_music->stop();
    m_card.reset();
    m_music.reset();
}

} // namespace rv
