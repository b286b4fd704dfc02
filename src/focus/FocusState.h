#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <optional>

namespace rv {

// Lengths are kept as the user set them; every use times a phase as at least one minute and
// counts at least one cycle.
struct FocusConfig
{
    qint64 focusMinutes = 25;
    qint64 shortBreakMinutes = 5;
    qint64 longBreakMinutes = 15;
    qint64 cyclesUntilLong = 4;

    friend bool operator==(const FocusConfig &, const FocusConfig &) = default;
};

// The focus phases completed on one calendar day and the seconds credited for them.
struct FocusDay
{
    qint64 sessions = 0;
    qint64 focusedSeconds = 0;

    friend bool operator==(const FocusDay &, const FocusDay &) = default;
};

// What "focus.json" keeps: the settings and one record per day, keyed "yyyy-mm-dd".
struct FocusState
{
    FocusConfig config;
    QMap<QString, FocusDay> days;
    bool quietDuringFocus = false;
    bool soundOn = true;
};

QJsonObject toJson(const FocusState &state);
// Every member is required with its JSON type (whole numbers for the counts); extra members are
// ignored. None when anything is missing or of the wrong type.
std::optional<FocusState> focusStateFromJson(const QJsonValue &value);

// The records of the `count` latest day keys.
QMap<QString, FocusDay> latestDays(const QMap<QString, FocusDay> &days, qsizetype count);

} // namespace rv
