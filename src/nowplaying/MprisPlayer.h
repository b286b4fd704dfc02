#pragma once
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// What the helper knows of one MPRIS player and how it turns that into the JSON payload that the
// program reads.
namespace rv::nowplaying {

inline constexpr char mprisPrefix[] = "org.mpris.MediaPlayer2.";
inline constexpr char mprisPath[] = "/org/mpris/MediaPlayer2";
inline constexpr char playerInterface[] = "org.mpris.MediaPlayer2.Player";

struct PlayerState
{
    QString name; // the bus name, org.mpris.MediaPlayer2.*
    QString status; // "Playing", "Paused" or "Stopped"
    QVariantMap metadata;
    qint64 positionMicroseconds = 0;
    double rate = 1;
    // Raised whenever the player starts or stops playing or changes its item, for "most recently
    // active": a player just paused was playing a moment ago, later than one paused before it.
    quint64 lastActive = 0;
};

// Reads the properties of the player interface, as GetAll returns them, into `state`.
void readProperties(PlayerState &state, const QVariantMap &properties);

// The player to follow: the most recently active of those playing, else the most recently active
// of all; ties go to the lower bus name.
std::optional<qsizetype> choosePlayer(const QList<PlayerState> &players);

// The payload keys: title, artist, playing, playbackRate, elapsedTime, duration, artworkData, and
// two the program needs beyond what a player shows: "player", the bus name that its controls name
// so that they act on the player shown, and "stopped", true when the player reports Stopped rather
// than Paused. `artwork` gives the base64 artwork of an art URL, or an empty text.
QJsonObject payloadFor(const PlayerState &state, const std::function<QString(const QString &)> &artwork);

// The keys that changed from `previous` to `current`, with null for keys that went away.
QJsonObject diffOf(const QJsonObject &previous, const QJsonObject &current);

// Standard base64 of a local artwork file ("file://" only: nothing is fetched from a network),
// empty when the file is missing, not a regular file or larger than maxArtworkBytes.
QString artworkFromUrl(const QString &url);

} // namespace rv::nowplaying
