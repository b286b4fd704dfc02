/*
 * Runs the focus timer as a chain of one-second tasks, where a pending task in m_tick is what
 * "running" means. Each tick lowers the remaining time; at zero the timer stops, the end is
 * signalled and the next phase is set up, but not started. State changes go through small setters
 * that signal only real changes and then call publishDerived, which does the same for label,
 * progress and silencing. Settings and day records are saved as they change, while a headless
 * model neither reads nor writes the focus file.
 */
#include "focus/FocusModel.h"

#include "infra/DamagedFiles.h"
#include "infra/PrefsStore.h"
#include "infra/PrivateFiles.h"
#include "infra/SetAsideRecord.h"
#include "storage/SchemaStore.h"

#include <QDir>
#include <QFileInfo>

namespace rv {

namespace {

const QString hapticsKey = QStringLiteral("hapticsOn");

} // namespace

FocusModel::FocusModel(QString programFolder, SystemSounds &sounds, PrefsStore &hapticsPrefs, Scheduler &scheduler,
                       QTimeZone localZone, QObject *parent)
    : QObject(parent)
    , m_filePath(QDir(programFolder).filePath(QLatin1String(fileName)))
    , m_sounds(sounds)
    , m_hapticsPrefs(hapticsPrefs)
    , m_scheduler(scheduler)
    , m_zone(std::move(localZone))
    , m_headless(qEnvironmentVariableIsSet("TESMAR_PELDA_SNAPSHOT"))
{
    if (!m_headless) {
        PrivateFiles::makeFolder(programFolder);
        load();
        m_hapticsOn = m_hapticsPrefs.boolean(hapticsKey, false);
    }
    m_remaining = fullLength(m_state.config, FocusPhase::Focus);
    // Records the starting values as already published, so the first publishDerived signals only
    // what has changed since construction.
    m_publishedLabel = label();
    m_publishedProgress = progress();
    m_publishedSilencing = silencing();
}

void FocusModel::load()
{
    const auto read = SchemaStore::read<FocusState>(m_filePath, schema, std::nullopt, focusStateFromJson);
    if (read) {
        // A file of another schema was copied aside by the read; the next write stores it as
        // the current one.
        m_state = read->value;
        return;
    }
    // No file at all is a normal first launch: the default state stays and saving remains allowed.
    if (!QFileInfo::exists(m_filePath))
        return;
    // The day history of a file that cannot be read is kept in a copy of its own (beside any
    // earlier one) before anything is written over it; without a copy the file is left alone.
    const std::optional<QString> copy = DamagedFiles::keepCopy(m_filePath, QStringLiteral(".damaged"));
    // Without a copy, save() does nothing for the rest of this object's life, which keeps the
    // unreadable file from being overwritten.
    m_writable = copy.has_value();
    if (!copy)
        return;
    m_setAsideCopies.append(*copy);
    setAsideRecord::remember<FocusModel>(*copy);
    Q_EMIT setAsideCopiesChanged();
}

QStringList FocusModel::takeSetAsideCopies()
{
    return std::exchange(m_setAsideCopies, {});
}

void FocusModel::save()
{
    if (m_headless || !m_writable)
        return;
    FocusState trimmed = m_state;
    // Only the written copy is cut to the latest 90 days; the days in memory stay complete.
    trimmed.days = latestDays(m_state.days, keptDays);
    SchemaStore::write(m_filePath, schema, toJson(trimmed), std::nullopt);
}

// Minutes are not wrapped into hours: 1112 seconds give "18:32" and 6000 give "100:00".
QString FocusModel::label() const
{
    return QString::asprintf("%02lld:%02lld", static_cast<long long>(m_remaining / 60),
                             static_cast<long long>(m_remaining % 60));
}

double FocusModel::progress() const
{
    // The full length is at least 60, so this never divides by zero. With 375 of 1500 seconds left
    // it gives 0.75; more time left than the full length gives a negative value.
    return 1.0 - double(m_remaining) / double(fullLength(m_state.config, m_phase));
}

bool FocusModel::silencing() const
{
    return m_state.quietDuringFocus && running() && m_phase == FocusPhase::Focus;
}

FocusDay FocusModel::today() const
{
    return m_state.days.value(dayKey(m_scheduler.wallNow(), m_zone));
}

qint64 FocusModel::fullLength(const FocusConfig &config, FocusPhase phase)
{
    qint64 minutes = config.focusMinutes;
    if (phase == FocusPhase::ShortBreak)
        minutes = config.shortBreakMinutes;
    else if (phase == FocusPhase::LongBreak)
        minutes = config.longBreakMinutes;
    // A length of zero or less counts as one minute, so a phase lasts at least 60 seconds.
    return std::max<qint64>(minutes, 1) * 60;
}

// The zone decides the day: 22:30 UTC on the 4th is the 5th in a zone two hours ahead. The
// zero-padded form makes the map's text order the date order.
QString FocusModel::dayKey(const QDateTime &date, const QTimeZone &zone)
{
    const QDate day = date.toTimeZone(zone).date();
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

void FocusModel::start()
{
    if (running())
        return;
    setSuspended(false);
    // Must come before the signals: running() reads m_tick, so listeners would otherwise still see
    // a stopped timer.
    scheduleTick();
    Q_EMIT runningChanged();
    publishDerived();
}

// Differs from halt() only in marking the timer as suspended, which start, skip and reset clear
// again.
void FocusModel::pause()
{
    if (!running())
        return;
    halt();
    setSuspended(true);
}

void FocusModel::toggle()
{
    if (running())
        pause();
    else
        start();
}

void FocusModel::halt()
{
    if (!m_tick)
        return;
    m_scheduler.cancel(*m_tick);
    // Cleared before the signal, so listeners already read running() as false.
    m_tick.reset();
    Q_EMIT runningChanged();
    publishDerived();
}

// Stops the countdown first, so no tick of the old phase can reach the new one. The new phase
// waits for start().
void FocusModel::skip()
{
    halt();
    setSuspended(false);
    advance(false);
}

void FocusModel::reset()
{
    halt();
    setSuspended(false);
    setRemaining(fullLength(m_state.config, m_phase));
}

void FocusModel::scheduleTick()
{
    m_tick = m_scheduler.after(1.0, this, [this] { tick(); });
}

// Counts callbacks and does not measure the clock: each run takes off exactly one second, however
// late it comes.
void FocusModel::tick()
{
    setRemaining(m_remaining - 1);
    if (m_remaining > 0) {
        scheduleTick();
        return;
    }
    // The phase ran out: the timer stops (its last task has just run, nothing to cancel).
    m_tick.reset();
    Q_EMIT runningChanged();
    publishDerived();
    setSuspended(false);
    // Has to run before advance(), which replaces the phase that signalEnd() records as ended.
    signalEnd();
    advance(true);
}

void FocusModel::signalEnd()
{
    // The phase is set before the token is raised, so a listener on the token reads the matching
    // phase. The token changes at every end, even when the same kind of phase ends twice in a row.
    m_endedPhase = m_phase;
    Q_EMIT endedPhaseChanged();
    ++m_endedToken;
    Q_EMIT endedTokenChanged();
    if (m_headless)
        return;
    // Linux desktops have no haptic engine: the shared gate is all there is to pass.
    if (m_hapticsOn)
        Haptics::perform(m_hapticsPrefs);
    if (m_state.soundOn)
        m_sounds.play(QLatin1String(m_endedPhase == FocusPhase::Focus ? focusEndSound : breakEndSound));
}

// A focus phase leads to a break and either break leads back to focus. Only a completed focus
// phase raises the streak and is credited, with its configured length.
void FocusModel::advance(bool recordCompletion)
{
    if (m_phase == FocusPhase::Focus) {
        if (recordCompletion) {
            setFocusStreak(m_focusStreak + 1);
            credit(fullLength(m_state.config, FocusPhase::Focus));
        }
        // At least 1, since the remainder below would otherwise divide by zero. With 4 cycles,
        // streaks 1 to 3 lead to a short break; the fourth gives 4 % 4 == 0, so a long break
        // follows and the streak restarts at 0.
        const qint64 cycles = std::max<qint64>(m_state.config.cyclesUntilLong, 1);
        if (m_focusStreak >= 1 && m_focusStreak % cycles == 0) {
            setPhase(FocusPhase::LongBreak);
            setFocusStreak(0);
        } else {
            setPhase(FocusPhase::ShortBreak);
        }
    } else {
        setPhase(FocusPhase::Focus);
    }
    setRemaining(fullLength(m_state.config, m_phase));
}

void FocusModel::credit(qint64 seconds)
{
    // The day the phase ran out gets all of it, even when it began the evening before.
    FocusDay &day = m_state.days[dayKey(m_scheduler.wallNow(), m_zone)];
    day.sessions += 1;
    day.focusedSeconds += seconds;
    Q_EMIT daysChanged();
    save();
}

void FocusModel::setFocusMinutes(qint64 minutes)
{
    FocusConfig config = m_state.config;
    config.focusMinutes = minutes;
    setConfig(config);
    // A focus phase that is stopped or paused jumps to the new full length, while a running one
    // keeps its remaining time. Breaks are not touched.
    if (!running() && m_phase == FocusPhase::Focus)
        setRemaining(std::max<qint64>(minutes, 1) * 60);
}

void FocusModel::setConfig(const FocusConfig &config)
{
    if (m_state.config == config)
        return;
    m_state.config = config;
    Q_EMIT configChanged();
    // A new length shifts progress even when the remaining time stays the same.
    publishDerived();
    save();
}

void FocusModel::setSessionLabel(const QString &label)
{
    if (m_sessionLabel == label)
        return;
    m_sessionLabel = label;
    Q_EMIT sessionLabelChanged();
}

void FocusModel::setQuietDuringFocus(bool on)
{
    if (m_state.quietDuringFocus != on) {
        m_state.quietDuringFocus = on;
        Q_EMIT quietDuringFocusChanged();
        publishDerived();
    }
    save();
}

void FocusModel::setSoundOn(bool on)
{
    if (m_state.soundOn != on) {
        m_state.soundOn = on;
        Q_EMIT soundOnChanged();
    }
    save();
}

void FocusModel::setHapticsOn(bool on)
{
    if (m_hapticsOn != on) {
        m_hapticsOn = on;
        Q_EMIT hapticsOnChanged();
    }
    // Kept in the shared preferences and not in the focus file, so save() is not involved.
    m_hapticsPrefs.setBool(hapticsKey, on);
}

// Sets the fields without calling save(). The sample day holds 3 sessions of 25 minutes, 4500
// seconds in all, and the label reads "18:32".
void FocusModel::loadPreview()
{
    setSessionLabel(QStringLiteral("Write release 0.3"));
    m_state.days.insert(dayKey(m_scheduler.wallNow(), m_zone), FocusDay{3, 4500});
    Q_EMIT daysChanged();
    setFocusStreak(2);
    setRemaining(1112);
}

void FocusModel::setPhase(FocusPhase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
    publishDerived();
}

void FocusModel::setRemaining(qint64 seconds)
{
    if (m_remaining == seconds)
        return;
    m_remaining = seconds;
    Q_EMIT remainingChanged();
    publishDerived();
}

void FocusModel::setSuspended(bool suspended)
{
    if (m_suspended == suspended)
        return;
    m_suspended = suspended;
    Q_EMIT suspendedChanged();
}

void FocusModel::setFocusStreak(int streak)
{
    if (m_focusStreak == streak)
        return;
    m_focusStreak = streak;
    Q_EMIT focusStreakChanged();
}

// Call this after any change to the phase, remaining time, configuration, running state or quiet
// setting, since the derived values have no setters of their own. Each is stored before its
// signal, so a nested call from a listener does not announce the same value again.
void FocusModel::publishDerived()
{
    if (const QString now = label(); now != m_publishedLabel) {
        m_publishedLabel = now;
        Q_EMIT labelChanged();
    }
    if (const double now = progress(); now != m_publishedProgress) {
        m_publishedProgress = now;
        Q_EMIT progressChanged();
    }
    if (const bool now = silencing(); now != m_publishedSilencing) {
        m_publishedSilencing = now;
        Q_EMIT silencingChanged();
    }
}

} // namespace rv
