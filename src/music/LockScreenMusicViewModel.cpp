#include "music/LockScreenMusicViewModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rv {

LockScreenMusicViewModel::LockScreenMusicViewModel(QObject *parent)
    : LockScreenMusicViewModel(Scheduler::system(), parent)
{
}

LockScreenMusicViewModel::LockScreenMusicViewModel(Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_progressAt(scheduler.now())
{
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &LockScreenMusicViewModel::changed);
}

void LockScreenMusicViewModel::setMusic(MusicController *music)
{
    if (m_music == music)
        return;
    if (m_music)
        disconnect(m_music, nullptr, this, nullptr);
    m_music = music;
    if (m_music) {
        // Drawn again for the current moment whenever the model publishes.
        const auto refresh = [this] {
            m_progressAt = m_scheduler.now();
            Q_EMIT changed();
            Q_EMIT progressChanged();
        };
        for (auto signal : {&MusicController::titleChanged, &MusicController::artistChanged,
                            &MusicController::playingChanged, &MusicController::artworkChanged,
                            &MusicController::positionChanged,
                            &MusicController::durationChanged})
            connect(m_music, signal, this, refresh);
    }
    m_progressAt = m_scheduler.now();
    Q_EMIT musicChanged();
    Q_EMIT changed();
    Q_EMIT progressChanged();
}

QString LockScreenMusicViewModel::headerText() const
{
    return m_music && m_music->playing() ? L10n::t(QStringLiteral("Tocando agora"))
                                         : L10n::t(QStringLiteral("Música pausada"));
}

QString LockScreenMusicViewModel::titleText() const
{
    return m_music && !m_music->title().isEmpty() ? m_music->title() : L10n::t(QStringLiteral("Sem título"));
}

QString LockScreenMusicViewModel::artistText() const
{
    return m_music && !m_music->artist().isEmpty() ? m_music->artist()
                                                   : L10n::t(QStringLiteral("Artista desconhecido"));
}

QString LockScreenMusicViewModel::playPauseSymbol() const
{
    return m_music && m_music->playing() ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
}

QString LockScreenMusicViewModel::playPauseLabel() const
{
    return m_music && m_music->playing() ? L10n::t(QStringLiteral("Pausar")) : L10n::t(QStringLiteral("Reproduzir"));
}

QString LockScreenMusicViewModel::elapsedText() const
{
    return time(m_music ? m_music->liveElapsed(m_progressAt) : 0);
}

QString LockScreenMusicViewModel::lengthText() const
{
    return m_music && m_music->duration() > 0 ? time(m_music->duration()) : QStringLiteral("—");
}

double LockScreenMusicViewModel::progress() const
{
    return m_music ? m_music->liveProgress(m_progressAt) : 0;
}

QString LockScreenMusicViewModel::progressValue() const
{
    return elapsedText() + QStringLiteral(" / ") + time(m_music ? m_music->duration() : 0);
}

QString LockScreenMusicViewModel::time(double seconds)
{
    if (!std::isfinite(seconds))
        return QStringLiteral("—");
    const auto whole = qint64(std::clamp(seconds, 0.0, 359999.0));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

void LockScreenMusicViewModel::tickProgress()
{
    m_progressAt = m_scheduler.now();
    Q_EMIT progressChanged();
}

void LockScreenMusicViewModel::press(const QString &symbol)
{
    if (qEnvironmentVariableIsSet("TESMAR_PELDA_LOCK_MUSIC_TEST")) {
        std::fprintf(stderr, "[lock-music-test] control pressed: %s\n", symbol.toUtf8().constData());
        std::fflush(stderr);
    }
    if (!m_music)
        return;
    if (symbol == QLatin1String("backward.fill"))
        m_music->previousTrack();
    else if (symbol == QLatin1String("forward.fill"))
        m_music->nextTrack();
    else if (symbol == QLatin1String("play.fill") || symbol == QLatin1String("pause.fill"))
        m_music->playPause();
}

} // namespace rv
