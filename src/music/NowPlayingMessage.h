#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// The helper's line protocol: each line is a JSON object {"diff": bool, "payload": {...}}; a diff
// payload holds only changes (null deletes a key), any other payload is the complete state.
namespace rv::NowPlayingMessage {

// The state after one line; none when the line is not a JSON object, which changes nothing.
std::optional<QJsonObject> merged(const QJsonObject &state, const QString &line);

// What the program shows of a state. None when there is no title: nothing is playing.
struct Reading
{
    QString title;
    QString artist;
    bool playing = false;
    double elapsed = 0;
    double duration = 0;
    // The helper's bus name of the player shown, for the commands to name; empty when not given.
    QString player;
    // The player reports Stopped, not merely paused.
    bool stopped = false;
};
std::optional<Reading> read(const QJsonObject &state);

// The artwork file's bytes: "artworkData" as strict standard base64, else none.
std::optional<QByteArray> artworkBytes(const QJsonObject &state);

} // namespace rv::NowPlayingMessage
