#include "music/MusicController.h"

#include "infra/AppPaths.h"
#include "music/AlbumPalette.h"
#include "music/HelperPidFile.h"
#include "music/HelperProcessRunner.h"
#include "music/NowPlayingMessage.h"
#include "nowplaying/NowPlayingProtocol.h"

#include <QColor>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>
#include <cstdio>

namespace rv {

namespace {

QString pidFileInRuntimeFolder()
{
    const QString folder = paths::privateRuntimeFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/nowplaying.pid");
}

} // namespace

MusicController::MusicController(QObject *parent)
    : MusicController(resolveHelper(), HelperProcessRunner::system(), Scheduler::system(),
                      pidFileInRuntimeFolder(), parent)
{
}

MusicController::MusicController(std::optional<QString> helper, HelperProcessRunner &runner,
                                 Scheduler &scheduler, QString pidFile, QObject *parent)
    : QObject(parent)
    , m_helper(std::move(helper))
    , m_runner(runner)
    , m_scheduler(scheduler)
    , m_pidFile(std::move(pidFile))
    , m_debug(qEnvironmentVariableIsSet("TESMAR_PELDA_DEBUG"))
{
    m_elapsedAsOf = m_scheduler.now();
    m_streamStartedAt = m_elapsedAsOf;
    debugLine(QStringLiteral("[music] helper=") + m_helper.value_or(QStringLiteral("nil")));
}

MusicController::~MusicController()
{
    if (m_stream) {
        m_stream->disconnect(this);
        m_stream->terminate();
        HelperPidFile::forget(m_pidFile);
    }
}

std::optional<QString> MusicController::resolveHelper()
{
    const QFileInfo helper(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                           + QLatin1String(nowplaying::helperName));
    if (helper.isFile() && helper.isExecutable())
        return helper.absoluteFilePath();
    return std::nullopt;
}

QStringList MusicController::streamArguments()
{
    return {QStringLiteral("stream"), QStringLiteral("--debounce=150")};
}

void MusicController::setUserPaused(bool paused)
{
    if (m_userPaused == paused)
        return;
    m_userPaused = paused;
    Q_EMIT userPausedChanged();
}

void MusicController::start()
{
    if (qEnvironmentVariableIsSet("TESMAR_PELDA_FAKE_PLAYING")) {
        loadPreview(false);
        return;
    }
    startStream();
}

void MusicController::stop()
{
    m_stoppingIntentionally = true;
    if (m_restartWork) {
        m_scheduler.cancel(*m_restartWork);
        m_restartWork.reset();
    }
    if (m_stream) {
        m_stream->disconnect(this);
        m_stream->terminate();
        forgetStream();
    }
}

void MusicController::startStream()
{
    if (m_stream)
        return;
    if (!m_helper) {
        setUnavailable(true);
        return;
    }
    const QStringList arguments = streamArguments();
    HelperPidFile::reap(m_pidFile, *m_helper, arguments);

    QString error;
    std::unique_ptr<HelperProcess> process = m_runner.startStream(*m_helper, arguments, &error);
    if (!process) {
        debugLine(QStringLiteral("[music] stream failed to launch: ") + error);
        scheduleRestart();
        return;
    }
    m_stream = process.release();
    m_stream->setParent(this);
    m_lineBuffer.emplace();
    connect(m_stream, &HelperProcess::outputReady, this, [this](const QByteArray &chunk) {
        if (chunk.isEmpty())
            return;
        for (const QString &line : m_lineBuffer->append(chunk))
            ingest(line);
    });
    connect(m_stream, &HelperProcess::finished, this, [this] {
        debugLine(QStringLiteral("[music] stream ended"));
        handleStreamEnded();
    });
    HelperPidFile::remember(m_pidFile, m_stream->processId());
    m_streamStartedAt = m_scheduler.now();
    setUnavailable(false);
}

void MusicController::retryStream()
{
    if (m_stream)
        return;
    m_stoppingIntentionally = false;
    m_restartAttempts = 0;
    setUnavailable(false);
    startStream();
}

void MusicController::send(int command)
{
    if (!m_helper)
        return;
    m_runner.runOnce(*m_helper, withShownPlayer({QStringLiteral("send"), QString::number(command)}));
}

void MusicController::playPause()
{
    // A resume leaves the user's pause in place until the player reports playing: until then the
    // music is still paused, and it stays among the live activities with the user's pick on it.
    // A player that never answers leaves it so, paused, which is what the player says.
    if (m_playing)
        setUserPaused(true);
    send(2);
}

void MusicController::seek(double seconds)
{
    if (!(m_duration > 0) || !m_helper)
        return;
    const double target = std::isnan(seconds) ? 0 : std::clamp(seconds, 0.0, m_duration);
    setPosition(target);
    m_runner.runOnce(*m_helper, withShownPlayer({QStringLiteral("seek"), QString::number(target, 'f', 3)}));
}

double MusicController::liveElapsed(double at) const
{
    if (m_duration <= 0)
        return 0;
    double value = m_elapsed + (m_playing ? at - m_elapsedAsOf : 0);
    if (!(value > 0))
        value = 0;
    return std::min(value, m_duration);
}

double MusicController::liveProgress(double at) const
{
    return m_duration > 0 ? liveElapsed(at) / m_duration : 0;
}

void MusicController::loadPreview(bool paused)
{
    if (m_title != QStringLiteral("Águas de Março")) {
        m_title = QStringLiteral("Águas de Março");
        Q_EMIT titleChanged();
    }
    if (m_artist != QStringLiteral("Elis Regina & Tom Jobim")) {
        m_artist = QStringLiteral("Elis Regina & Tom Jobim");
        Q_EMIT artistChanged();
    }
    setPlaying(!paused);
    setUserPaused(paused);
    setHasMedia(true);
    setPosition(83);
    setDuration(214);

    QImage artwork(300, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&artwork);
    QLinearGradient gradient(QPointF(0, 300), QPointF(300, 0));
    gradient.setColorAt(0, QColor(255, 149, 0));
    gradient.setColorAt(1, QColor(48, 176, 199));
    painter.fillRect(artwork.rect(), gradient);
    painter.end();
    setArtwork(artwork);
    recomputeRim();
}

void MusicController::dropPreviewArtwork()
{
    setArtwork(QImage());
    recomputeRim();
}

void MusicController::retitlePreview(const QString &title, const QString &artist)
{
    if (m_title != title) {
        m_title = title;
        Q_EMIT titleChanged();
    }
    if (m_artist != artist) {
        m_artist = artist;
        Q_EMIT artistChanged();
    }
}

void MusicController::ingest(const QString &line)
{
    std::optional<QJsonObject> state = NowPlayingMessage::merged(m_state, line);
    if (!state)
        return;
    m_state = std::move(*state);
    apply();
    m_restartAttempts = 0;
    setUnavailable(false);
}

void MusicController::apply()
{
    const std::optional<NowPlayingMessage::Reading> reading = NowPlayingMessage::read(m_state);
    if (!reading) {
        clear();
        return;
    }
    const QString key = reading->title + QLatin1Char('|') + reading->artist;
    if (key != m_lastKey) {
        m_lastKey = key;
        if (m_title != reading->title) {
            m_title = reading->title;
            Q_EMIT titleChanged();
        }
        if (m_artist != reading->artist) {
            m_artist = reading->artist;
            Q_EMIT artistChanged();
        }
        const std::optional<QByteArray> bytes = NowPlayingMessage::artworkBytes(m_state);
        setArtwork(bytes ? QImage::fromData(*bytes) : QImage());
        recomputeRim();
        debugLine(QStringLiteral("[music] now playing: ") + m_title + QStringLiteral(" — ") + m_artist);
    }
    // The user's pause belongs to the player it was made on while that player holds its item: it
    // ends when the player plays again, stops, or gives way to another player (it left the bus).
    // A report still saying "playing" does not end it, as it can come after a pause was sent and
    // before the player carried it out. The pause ends after the playing state is in, so that the
    // music never looks neither playing nor paused in between.
    const bool playsAgain = reading->playing && !m_playing;
    const bool anotherPlayer = reading->player != m_player;
    m_player = reading->player;
    setPlaying(reading->playing);
    if (playsAgain || reading->stopped || anotherPlayer)
        setUserPaused(false);
    setHasMedia(true);
    setPosition(reading->elapsed);
    setDuration(reading->duration);
}

void MusicController::clear()
{
    m_state = QJsonObject();
    m_lastKey.clear();
    m_player.clear();
    setHasMedia(false);
    setUserPaused(false);
    if (!m_title.isEmpty()) {
        m_title.clear();
        Q_EMIT titleChanged();
        if (!m_artist.isEmpty()) {
            m_artist.clear();
            Q_EMIT artistChanged();
        }
        setArtwork(QImage());
        recomputeRim();
    }
    setPlaying(false);
    if (m_elapsed != 0) {
        m_elapsed = 0;
        Q_EMIT positionChanged();
    }
    setDuration(0);
}

void MusicController::handleStreamEnded()
{
    forgetStream();
    if (m_stoppingIntentionally) {
        clear();
        return;
    }
    if (m_scheduler.now() - m_streamStartedAt > healthyThreshold)
        m_restartAttempts = 0;
    clear();
    scheduleRestart();
}

void MusicController::scheduleRestart()
{
    if (m_stoppingIntentionally)
        return;
    const int attempts = m_restartAttempts;
    if (attempts >= maxRestarts) {
        setUnavailable(true);
        debugLine(QStringLiteral("[music] adapter indisponível após %1 tentativas").arg(attempts));
        return;
    }
    const double delay = std::min(std::pow(2.0, attempts), 30.0);
    m_restartAttempts = attempts + 1;
    debugLine(QStringLiteral("[music] reiniciando stream em %1s (tentativa %2/%3)")
                  .arg(QString::number(delay, 'f', 1))
                  .arg(m_restartAttempts)
                  .arg(maxRestarts));
    m_restartWork = m_scheduler.after(delay, this, [this] {
        if (!m_stoppingIntentionally)
            startStream();
    });
}

void MusicController::forgetStream()
{
    m_stream->deleteLater();
    m_stream = nullptr;
    m_lineBuffer.reset();
    HelperPidFile::forget(m_pidFile);
}

void MusicController::recomputeRim()
{
    QVariantList colours;
    if (!m_artwork.isNull()) {
        if (const auto pair = AlbumPalette::hsbPair(m_artwork, paletteGrid)) {
            colours = {QColor::fromHsvF(pair->first.h, pair->first.s, pair->first.b),
                       QColor::fromHsvF(pair->second.h, pair->second.s, pair->second.b)};
        }
    }
    if (colours == m_rimColors)
        return;
    m_rimColors = colours;
    Q_EMIT rimColorsChanged();
}

void MusicController::setArtwork(const QImage &artwork)
{
    if (artwork.isNull() && m_artwork.isNull())
        return;
    m_artwork = artwork;
    Q_EMIT artworkChanged();
}

void MusicController::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    Q_EMIT playingChanged();
}

void MusicController::setHasMedia(bool hasMedia)
{
    if (m_hasMedia == hasMedia)
        return;
    m_hasMedia = hasMedia;
    Q_EMIT hasMediaChanged();
}

void MusicController::setUnavailable(bool unavailable)
{
    if (m_unavailable == unavailable)
        return;
    m_unavailable = unavailable;
    Q_EMIT unavailableChanged();
}

void MusicController::setPosition(double elapsed)
{
    m_elapsed = elapsed;
    m_elapsedAsOf = m_scheduler.now();
    Q_EMIT positionChanged();
}

void MusicController::setDuration(double duration)
{
    if (m_duration == duration)
        return;
    m_duration = duration;
    Q_EMIT durationChanged();
}

QStringList MusicController::withShownPlayer(QStringList command) const
{
    // Sample data names no player; the helper then picks one itself.
    if (!m_player.isEmpty())
        command.append(m_player);
    return command;
}

void MusicController::debugLine(const QString &line) const
{
    if (!m_debug)
        return;
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace rv
