#pragma once
#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "nowplaying/MprisPlayer.h"

namespace rv::nowplaying {

// Stream mode: follows every MPRIS player on the session bus and writes one JSON line
// {"diff": bool, "payload": {...}} whenever what the chosen player shows changes. Changes are
// gathered for `debounceMs` before a line goes out. A new chosen player, or none, gives a complete
// payload; further changes of the same player give only the changed keys.
class MprisWatcher : public QObject
{
    Q_OBJECT
public:
    MprisWatcher(QDBusConnection bus, int debounceMs, std::function<void(const QByteArray &)> writeLine,
                 QObject *parent = nullptr);

    // False when the bus refuses the subscriptions.
    bool start();

private Q_SLOTS:
    void onNameOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);
    void onPlayerSignal(const QDBusMessage &message);

private:
    void addPlayer(const QString &name, const QString &owner);
    void refresh(const QString &name);
    void scheduleLine();
    void emitLine();
    qsizetype indexOf(const QString &name) const;

    QDBusConnection m_bus;
    std::function<void(const QByteArray &)> m_writeLine;
    QTimer m_debounce;
    QList<PlayerState> m_players;
    QHash<QString, QString> m_owners; // bus name -> unique owner
    quint64 m_activity = 0;

    bool m_announced = false;
    std::optional<QString> m_lastPlayer;
    QJsonObject m_lastPayload;
    QString m_artworkUrl;
    QString m_artworkData;
};

} // namespace rv::nowplaying
