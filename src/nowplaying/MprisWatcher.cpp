#include "nowplaying/MprisWatcher.h"

#include "nowplaying/NowPlayingProtocol.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QJsonDocument>

namespace rv::nowplaying {

namespace {

constexpr int playerCallTimeoutMs = 2000;
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace

MprisWatcher::MprisWatcher(QDBusConnection bus, int debounceMs, std::function<void(const QByteArray &)> writeLine,
                           QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_writeLine(std::move(writeLine))
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &MprisWatcher::emitLine);
}

bool MprisWatcher::start()
{
    const QString path = QLatin1String(mprisPath);
    const bool subscribed =
        m_bus.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                      SLOT(onNameOwnerChanged(QString, QString, QString)))
        && m_bus.connect(QString(), path, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                         SLOT(onPlayerSignal(QDBusMessage)))
        && m_bus.connect(QString(), path, QLatin1String(playerInterface), QStringLiteral("Seeked"), this,
                         SLOT(onPlayerSignal(QDBusMessage)));
    if (!subscribed)
        return false;

    const QDBusReply<QStringList> names = m_bus.interface()->registeredServiceNames();
    for (const QString &name : names.value()) {
        if (!name.startsWith(QLatin1String(mprisPrefix)))
            continue;
        const QDBusReply<QString> owner = m_bus.interface()->serviceOwner(name);
        if (owner.isValid())
            addPlayer(name, owner.value());
    }
    return true;
}

void MprisWatcher::onNameOwnerChanged(const QString &name, const QString &, const QString &newOwner)
{
    if (!name.startsWith(QLatin1String(mprisPrefix)))
        return;
    if (newOwner.isEmpty()) {
        m_owners.remove(name);
        const qsizetype index = indexOf(name);
        if (index >= 0)
            m_players.removeAt(index);
        scheduleLine();
        return;
    }
    addPlayer(name, newOwner);
}

void MprisWatcher::onPlayerSignal(const QDBusMessage &message)
{
    for (auto it = m_owners.cbegin(); it != m_owners.cend(); ++it) {
        if (it.value() == message.service())
            refresh(it.key());
    }
}

void MprisWatcher::addPlayer(const QString &name, const QString &owner)
{
    m_owners.insert(name, owner);
    const qsizetype index = indexOf(name);
    if (index >= 0)
        m_players.removeAt(index);
    PlayerState player;
    player.name = name;
    player.lastActive = ++m_activity;
    m_players.append(player);
    refresh(name);
}

void MprisWatcher::refresh(const QString &name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(name, QLatin1String(mprisPath), propertiesInterface,
                                                       QStringLiteral("GetAll"));
    call << QLatin1String(playerInterface);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, playerCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, name](QDBusPendingCallWatcher *done) {
        done->deleteLater();
        const QDBusPendingReply<QVariantMap> reply = *done;
        const qsizetype index = indexOf(name);
        if (reply.isError() || index < 0)
            return;
        PlayerState &player = m_players[index];
        const PlayerState before = player;
        readProperties(player, reply.value());
        const bool playingChanged = (player.status == QLatin1String("Playing"))
            != (before.status == QLatin1String("Playing"));
        if (playingChanged || player.metadata != before.metadata)
            player.lastActive = ++m_activity;
        scheduleLine();
    });
}

void MprisWatcher::scheduleLine()
{
    // Gathers a burst of changes without letting a chatty player postpone the line for ever.
    if (!m_debounce.isActive())
        m_debounce.start();
}

void MprisWatcher::emitLine()
{
    const std::optional<qsizetype> chosen = choosePlayer(m_players);
    const std::optional<QString> name = chosen ? std::optional(m_players[*chosen].name) : std::nullopt;
    QJsonObject payload;
    if (chosen) {
        payload = payloadFor(m_players[*chosen], [this](const QString &url) {
            if (url != m_artworkUrl) {
                m_artworkUrl = url;
                m_artworkData = artworkFromUrl(url);
            }
            return m_artworkData;
        });
    }

    const bool complete = !m_announced || name != m_lastPlayer;
    if (!m_announced && payload.isEmpty())
        return;
    const QJsonObject sent = complete ? payload : diffOf(m_lastPayload, payload);
    if (!complete && sent.isEmpty())
        return;
    const QByteArray line =
        QJsonDocument(QJsonObject{{QStringLiteral("diff"), !complete}, {QStringLiteral("payload"), sent}})
            .toJson(QJsonDocument::Compact)
        + '\n';
    // The program drops longer lines; sending one would only lose the state it carries.
    if (line.size() > maxLineBytes)
        return;
    m_writeLine(line);
    m_announced = true;
    m_lastPlayer = name;
    m_lastPayload = payload;
}

qsizetype MprisWatcher::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_players.size(); ++i) {
        if (m_players[i].name == name)
            return i;
    }
    return -1;
}

} // namespace rv::nowplaying
