#include "music/NowPlayingMessage.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace rv::NowPlayingMessage {

namespace {

// JSON booleans, and the numbers 1 and 0 as some writers send them.
std::optional<bool> flag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble() && (value.toDouble() == 1 || value.toDouble() == 0))
        return value.toDouble() == 1;
    return std::nullopt;
}

} // namespace

std::optional<QJsonObject> merged(const QJsonObject &state, const QString &line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject message = document.object();
    const QJsonObject payload = message.value(QLatin1String("payload")).toObject();
    const bool diff = flag(message.value(QLatin1String("diff"))).value_or(false);

    QJsonObject result = diff ? state : QJsonObject();
    for (auto it = payload.begin(); it != payload.end(); ++it) {
        if (it.value().isNull())
            result.remove(it.key());
        else
            result.insert(it.key(), it.value());
    }
    return result;
}

std::optional<Reading> read(const QJsonObject &state)
{
    const QString title = state.value(QLatin1String("title")).toString();
    if (title.isEmpty())
        return std::nullopt;
    Reading reading;
    reading.title = title;
    reading.artist = state.value(QLatin1String("artist")).toString();
    if (const auto playing = flag(state.value(QLatin1String("playing"))))
        reading.playing = *playing;
    else
        reading.playing = state.value(QLatin1String("playbackRate")).toDouble(0) > 0;
    reading.elapsed = state.value(QLatin1String("elapsedTime")).toDouble(0);
    reading.duration = state.value(QLatin1String("duration")).toDouble(0);
    reading.player = state.value(QLatin1String("player")).toString();
    reading.stopped = flag(state.value(QLatin1String("stopped"))).value_or(false);
    return reading;
}

std::optional<QByteArray> artworkBytes(const QJsonObject &state)
{
    const QJsonValue value = state.value(QLatin1String("artworkData"));
    if (!value.isString())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

} // namespace rv::NowPlayingMessage
