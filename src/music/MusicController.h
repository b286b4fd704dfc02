#pragma once
#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <optional>

#include "infra/Scheduler.h"
#include "music/StreamLineBuffer.h"

namespace rv {

class HelperProcess;
class HelperProcessRunner;

// The one now-playing model. It keeps the helper `rodudovirer-nowplaying` running in stream mode,
// merges its JSON lines into one state, publishes the current item with its artwork colours and
// position, sends playback commands through one-shot runs of the same helper, and restarts a
// helper that dies with back-off (1, 2, 4, 8, 16 s) before declaring the music unavailable.
class MusicController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString artist READ artist NOTIFY artistChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool userPaused READ userPaused WRITE setUserPaused NOTIFY userPausedChanged)
    Q_PROPERTY(QImage artwork READ artwork NOTIFY artworkChanged)
    // Two QColors taken from the artwork, or empty when there are none.
    Q_PROPERTY(QVariantList rimColors READ rimColors NOTIFY rimColorsChanged)
    Q_PROPERTY(bool hasMedia READ hasMedia NOTIFY hasMediaChanged)
    // Seconds, as last reported; also notified when the moment it was reported changes.
    Q_PROPERTY(double elapsed READ elapsed NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool unavailable READ unavailable NOTIFY unavailableChanged)

public:
    static constexpr int maxRestarts = 5;
    static constexpr double healthyThreshold = 8.0;
    static constexpr int paletteGrid = 24;

    // The running program: the helper beside the executable, child processes, the system clock
    // and the pid file in the private runtime folder.
    explicit MusicController(QObject *parent = nullptr);
    // `helper` none: the helper is missing. `pidFile` records the running stream helper.
    MusicController(std::optional<QString> helper, HelperProcessRunner &runner, Scheduler &scheduler,
                    QString pidFile, QObject *parent = nullptr);
    ~MusicController() override;

    // The helper installed beside the program's executable, when it is there and executable.
    static std::optional<QString> resolveHelper();
    static QStringList streamArguments();

    QString title() const { return m_title; }
    QString artist() const { return m_artist; }
    bool playing() const { return m_playing; }
    bool userPaused() const { return m_userPaused; }
    void setUserPaused(bool paused);
    QImage artwork() const { return m_artwork; }
    QVariantList rimColors() const { return m_rimColors; }
    bool hasMedia() const { return m_hasMedia; }
    double elapsed() const { return m_elapsed; }
    double duration() const { return m_duration; }
    bool unavailable() const { return m_unavailable; }
    // Set by the stream's give-up after its restarts, and by the snapshot scene to show the reader down.
    void setUnavailable(bool unavailable);

    bool isStreamRunning() const { return m_stream != nullptr; }
    bool stoppingIntentionally() const { return m_stoppingIntentionally; }
    int restartAttempts() const { return m_restartAttempts; }

    // Starts the stream, or shows sample data when TESMAR_PELDA_FAKE_PLAYING is set.
    Q_INVOKABLE void start();
    // Ends the stream and suppresses restarts; the published state stays.
    Q_INVOKABLE void stop();
    // Launches the stream helper unless one runs.
    void startStream();
    // After a wake or from a retry control: only while no helper runs, forgets past failures and
    // starts the stream again.
    Q_INVOKABLE void retryStream();

    // 2 play/pause, 4 next, 5 previous. Every command names the player the helper reported, so
    // that it acts on the player shown and never on another one.
    Q_INVOKABLE void send(int command);
    void previousTrack() { send(5); }
    void nextTrack() { send(4); }
    // The play/pause control of every music view: it records that the user paused what was
    // playing before the command goes out, and shows nothing itself; the views change when the
    // helper reports the new state. The user's pause ends when the player plays again, stops, or
    // is no longer the one shown (it left the bus).
    void playPause();
    // Seeks within the current item (seconds); nothing when its length is unknown.
    Q_INVOKABLE void seek(double seconds);

    // The position extrapolated to `at`, in the scheduler's monotonic seconds.
    Q_INVOKABLE double liveElapsed(double at) const;
    Q_INVOKABLE double liveProgress(double at) const;

    void loadPreview(bool paused);
    // Variants of the sample track for the snapshot scenes: without its artwork (the rim goes
    // with it), and under other texts.
    void dropPreviewArtwork();
    void retitlePreview(const QString &title, const QString &artist);

Q_SIGNALS:
    void titleChanged();
    void artistChanged();
    void playingChanged();
    void userPausedChanged();
    void artworkChanged();
    void rimColorsChanged();
    void hasMediaChanged();
    void positionChanged();
    void durationChanged();
    void unavailableChanged();

private:
    void ingest(const QString &line);
    void apply();
    void clear();
    void handleStreamEnded();
    void scheduleRestart();
    void forgetStream();
    void recomputeRim();
    void setArtwork(const QImage &artwork);
    void setPlaying(bool playing);
    void setHasMedia(bool hasMedia);
    void setPosition(double elapsed);
    void setDuration(double duration);
    QStringList withShownPlayer(QStringList command) const;
    void debugLine(const QString &line) const;

    const std::optional<QString> m_helper;
    HelperProcessRunner &m_runner;
    Scheduler &m_scheduler;
    const QString m_pidFile;
    const bool m_debug;

    QString m_title;
    QString m_artist;
    bool m_playing = false;
    bool m_userPaused = false;
    QImage m_artwork;
    QVariantList m_rimColors;
    bool m_hasMedia = false;
    double m_elapsed = 0;
    double m_elapsedAsOf = 0;
    double m_duration = 0;
    bool m_unavailable = false;

    QString m_lastKey;
    QString m_player;
    HelperProcess *m_stream = nullptr;
    std::optional<StreamLineBuffer> m_lineBuffer;
    QJsonObject m_state;
    bool m_stoppingIntentionally = false;
    int m_restartAttempts = 0;
    std::optional<Scheduler::TaskId> m_restartWork;
    double m_streamStartedAt = 0;
};

} // namespace rv
