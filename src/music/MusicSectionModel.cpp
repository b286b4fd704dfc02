#include "music/MusicSectionModel.h"

#include "infra/ReferenceDate.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"

#include <algorithm>
#include <cmath>

namespace rv {

namespace {

// The longest time either music view writes: 5999:59.
constexpr double longestShownSeconds = 359999;

} // namespace

MusicSectionModel::MusicSectionModel(QObject *parent)
    : MusicSectionModel(Scheduler::system(), parent)
{
}

MusicSectionModel::MusicSectionModel(Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
{
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &MusicSectionModel::changed);
    restartClocks();
}

void MusicSectionModel::setMusic(MusicController *music)
{
    if (m_music == music)
        return;
    if (m_music)
        disconnect(m_music, nullptr, this, nullptr);
    m_music = music;
    if (m_music) {
        const auto refresh = [this] {
            restartClocks();
            Q_EMIT changed();
            Q_EMIT progressChanged();
            Q_EMIT ringChanged();
            Q_EMIT equaliserChanged();
        };
        for (auto signal : {&MusicController::titleChanged, &MusicController::artistChanged,
                            &MusicController::playingChanged, &MusicController::artworkChanged,
                            &MusicController::hasMediaChanged, &MusicController::positionChanged,
                            &MusicController::durationChanged, &MusicController::unavailableChanged})
            connect(m_music, signal, this, refresh);
    }
    restartClocks();
    Q_EMIT musicChanged();
    Q_EMIT changed();
    Q_EMIT progressChanged();
    Q_EMIT ringChanged();
    Q_EMIT equaliserChanged();
}

void MusicSectionModel::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT reduceMotionChanged();
    Q_EMIT changed();
    Q_EMIT ringChanged();
    Q_EMIT equaliserChanged();
}

QString MusicSectionModel::shownState() const
{
    if (m_music && m_music->unavailable())
        return QStringLiteral("unavailable");
    if (m_music && m_music->hasMedia())
        return QStringLiteral("player");
    return QStringLiteral("empty");
}

QString MusicSectionModel::statusText() const
{
    return playing() ? L10n::t(QStringLiteral("Tocando agora")) : L10n::t(QStringLiteral("Em pausa"));
}

QString MusicSectionModel::playPauseSymbol() const
{
    return playing() ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
}

QString MusicSectionModel::playPauseLabel() const
{
    return playing() ? L10n::t(QStringLiteral("Pausar")) : L10n::t(QStringLiteral("Tocar"));
}

double MusicSectionModel::elapsed() const
{
    return m_music ? m_music->liveElapsed(m_progressAt) : 0;
}

QString MusicSectionModel::elapsedText() const
{
    return time(elapsed());
}

QString MusicSectionModel::remainingText() const
{
    const double remaining = m_music ? m_music->duration() - elapsed() : 0;
    return QLatin1Char('-') + time(std::max(remaining, 0.0));
}

double MusicSectionModel::progress() const
{
    return m_music ? m_music->liveProgress(m_progressAt) : 0;
}

double MusicSectionModel::ringAngle() const
{
    if (!ringTicks())
        return 0;
    // One step a second, the same angle at the same wall-clock second in every view.
    return std::fmod(std::floor(m_ringAt), 60.0) * 6.0;
}

QVariantList MusicSectionModel::equaliserHeights() const
{
    QVariantList heights;
    const double t = m_equaliserAt * 5;
    for (int bar = 0; bar < 3; ++bar)
        heights.append(m_reduceMotion ? 5.0 : std::abs(std::sin(t + 1.4 * bar)) * 7 + 3);
    return heights;
}

QString MusicSectionModel::time(double seconds)
{
    if (!std::isfinite(seconds))
        return QStringLiteral("—");
    const auto whole = qint64(std::round(std::clamp(seconds, 0.0, longestShownSeconds)));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

double MusicSectionModel::fillWidth(double trackWidth, double progress)
{
    return std::max(trackWidth * progress, 3.0);
}

void MusicSectionModel::tickRing()
{
    m_ringAt = ReferenceDate::toSeconds(m_scheduler.wallNow());
    Q_EMIT ringChanged();
}

void MusicSectionModel::tickProgress()
{
    m_progressAt = m_scheduler.now();
    Q_EMIT progressChanged();
}

void MusicSectionModel::tickEqualiser()
{
    m_equaliserAt = ReferenceDate::toSeconds(m_scheduler.wallNow());
    Q_EMIT equaliserChanged();
}

void MusicSectionModel::restartClocks()
{
    m_progressAt = m_scheduler.now();
    m_ringAt = m_equaliserAt = ReferenceDate::toSeconds(m_scheduler.wallNow());
}

} // namespace rv
