#include "nowplaying/MprisPlayer.h"

#include "nowplaying/NowPlayingProtocol.h"

#include <QDBusArgument>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace rv::nowplaying {

namespace {

// Nested a{sv} values arrive still marshalled.
QVariantMap asMap(const QVariant &value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

QString artistOf(const QVariant &value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QStringList>(value.value<QDBusArgument>()).join(QStringLiteral(", "));
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

} // namespace

void readProperties(PlayerState &state, const QVariantMap &properties)
{
    if (properties.contains(QStringLiteral("PlaybackStatus")))
        state.status = properties.value(QStringLiteral("PlaybackStatus")).toString();
    if (properties.contains(QStringLiteral("Metadata")))
        state.metadata = asMap(properties.value(QStringLiteral("Metadata")));
    if (properties.contains(QStringLiteral("Position")))
        state.positionMicroseconds = properties.value(QStringLiteral("Position")).toLongLong();
    if (properties.contains(QStringLiteral("Rate")))
        state.rate = properties.value(QStringLiteral("Rate")).toDouble();
}

std::optional<qsizetype> choosePlayer(const QList<PlayerState> &players)
{
    const auto better = [&](qsizetype candidate, std::optional<qsizetype> best) {
        if (!best)
            return true;
        const PlayerState &a = players[candidate];
        const PlayerState &b = players[*best];
        const bool aPlaying = a.status == QLatin1String("Playing");
        const bool bPlaying = b.status == QLatin1String("Playing");
        if (aPlaying != bPlaying)
            return aPlaying;
        if (a.lastActive != b.lastActive)
            return a.lastActive > b.lastActive;
        return a.name < b.name;
    };
    std::optional<qsizetype> best;
    for (qsizetype i = 0; i < players.size(); ++i) {
        if (better(i, best))
            best = i;
    }
    return best;
}

QJsonObject payloadFor(const PlayerState &state, const std::function<QString(const QString &)> &artwork)
{
    QJsonObject payload;
    const QString title = state.metadata.value(QStringLiteral("xesam:title")).toString();
    if (title.isEmpty())
        return payload;
    const bool playing = state.status == QLatin1String("Playing");
    payload.insert(QStringLiteral("title"), title);
    payload.insert(QStringLiteral("artist"), artistOf(state.metadata.value(QStringLiteral("xesam:artist"))));
    payload.insert(QStringLiteral("player"), state.name);
    payload.insert(QStringLiteral("playing"), playing);
    payload.insert(QStringLiteral("stopped"), state.status == QLatin1String("Stopped"));
    payload.insert(QStringLiteral("playbackRate"), playing ? state.rate : 0.0);
    payload.insert(QStringLiteral("elapsedTime"), double(state.positionMicroseconds) / 1e6);
    bool known = false;
    const qint64 length = state.metadata.value(QStringLiteral("mpris:length")).toLongLong(&known);
    if (known && length > 0)
        payload.insert(QStringLiteral("duration"), double(length) / 1e6);
    const QString art = artwork(state.metadata.value(QStringLiteral("mpris:artUrl")).toString());
    if (!art.isEmpty())
        payload.insert(QStringLiteral("artworkData"), art);
    return payload;
}

QJsonObject diffOf(const QJsonObject &previous, const QJsonObject &current)
{
    QJsonObject diff;
    for (auto it = current.begin(); it != current.end(); ++it) {
        if (previous.value(it.key()) != it.value())
            diff.insert(it.key(), it.value());
    }
    for (auto it = previous.begin(); it != previous.end(); ++it) {
        if (!current.contains(it.key()))
            diff.insert(it.key(), QJsonValue::Null);
    }
    return diff;
}

QString artworkFromUrl(const QString &url)
{
    const QUrl location(url);
    if (!location.isLocalFile())
        return {};
    const QFileInfo info(location.toLocalFile());
    if (!info.isFile() || info.size() > maxArtworkBytes)
        return {};
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(maxArtworkBytes + 1);
    if (bytes.size() > maxArtworkBytes)
        return {};
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace rv::nowplaying
