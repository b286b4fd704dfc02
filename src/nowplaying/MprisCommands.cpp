#include "nowplaying/MprisCommands.h"

#include "nowplaying/MprisPlayer.h"
#include "nowplaying/NowPlayingProtocol.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <cmath>

namespace rv::nowplaying {

namespace {

constexpr int callTimeoutMs = 2000;

QDBusMessage playerCall(const QString &name, const QString &interface, const QString &method)
{
    return QDBusMessage::createMethodCall(name, QLatin1String(mprisPath), interface, method);
}

std::optional<PlayerState> readPlayer(QDBusConnection &bus, const QString &name)
{
    QDBusMessage call = playerCall(name, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    call << QLatin1String(playerInterface);
    const QDBusReply<QVariantMap> reply = bus.call(call, QDBus::Block, callTimeoutMs);
    if (!reply.isValid())
        return std::nullopt;
    PlayerState player;
    player.name = name;
    readProperties(player, reply.value());
    return player;
}

std::optional<PlayerState> playerToControl(QDBusConnection &bus)
{
    // A one-shot run has no history, so a paused player stands in for the most recently active.
    QList<PlayerState> players;
    const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
    for (const QString &name : names.value()) {
        if (!name.startsWith(QLatin1String(mprisPrefix)))
            continue;
        std::optional<PlayerState> player = readPlayer(bus, name);
        if (!player)
            continue;
        player->lastActive = player->status == QLatin1String("Paused") ? 1 : 0;
        players.append(*player);
    }
    const std::optional<qsizetype> chosen = choosePlayer(players);
    if (!chosen)
        return std::nullopt;
    return players[*chosen];
}

bool succeeded(QDBusConnection &bus, const QDBusMessage &call)
{
    return bus.call(call, QDBus::Block, callTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

} // namespace

int runCommand(QDBusConnection bus, const QStringList &arguments)
{
    if (arguments.size() != 2 && arguments.size() != 3)
        return 2;
    const QString named = arguments.value(2);
    if (arguments.size() == 3 && !named.startsWith(QLatin1String(mprisPrefix)))
        return 2;
    const QString &mode = arguments[0];
    QString method;
    double seconds = 0;
    if (mode == QLatin1String("send")) {
        bool valid = false;
        const int command = arguments[1].toInt(&valid);
        if (valid && command == commandPlayPause)
            method = QStringLiteral("PlayPause");
        else if (valid && command == commandNext)
            method = QStringLiteral("Next");
        else if (valid && command == commandPrevious)
            method = QStringLiteral("Previous");
        else
            return 2;
    } else if (mode == QLatin1String("seek")) {
        bool valid = false;
        seconds = arguments[1].toDouble(&valid); // QString::toDouble reads the C locale
        if (!valid || !std::isfinite(seconds) || seconds < 0)
            return 2;
        method = QStringLiteral("SetPosition");
    } else {
        return 2;
    }

    // A player that has gone stays gone: the command never falls to another one.
    const std::optional<PlayerState> player = named.isEmpty() ? playerToControl(bus) : readPlayer(bus, named);
    if (!player)
        return 1;
    QDBusMessage call = playerCall(player->name, QLatin1String(playerInterface), method);
    if (method == QLatin1String("SetPosition")) {
        const QVariant track = player->metadata.value(QStringLiteral("mpris:trackid"));
        if (!track.canConvert<QDBusObjectPath>())
            return 1;
        call << QVariant::fromValue(track.value<QDBusObjectPath>()) << qint64(std::llround(seconds * 1e6));
    }
    return succeeded(bus, call) ? 0 : 1;
}

} // namespace rv::nowplaying
