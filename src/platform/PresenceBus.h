#pragma once
#include <QDBusConnection>
#include <QObject>
#include <QVariant>

class QDBusMessage;

namespace rv::platform {

// Presence messages of the sibling-app link on the session bus: the signal Presence of the
// interface app.tesmar.PeldaJex, with the addressee's application identifier and the message's
// JSON text. Every connection on the bus sees every such signal; receivers keep those addressed
// to them.
class PresenceBus : public QObject
{
    Q_OBJECT
public:
    explicit PresenceBus(QDBusConnection connection, QObject *parent = nullptr);
    static PresenceBus &session();

    virtual void post(const QString &addressee, const QByteArray &message);

Q_SIGNALS:
    // `message` is whatever the sender put in the second argument (invalid when missing).
    void received(const QString &addressee, const QVariant &message);

private Q_SLOTS:
    void onPresence(const QDBusMessage &signal);

private:
    QDBusConnection m_connection;
};

} // namespace rv::platform
