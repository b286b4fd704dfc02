/*
 * Carries presence messages over D-Bus as one signal with two arguments, the addressee and the
 * text. post() sends and onPresence() turns what arrives into received(); without a connection
 * both stay idle.
 */
#include "platform/PresenceBus.h"

#include <QDBusMessage>

namespace rv::platform {

namespace {
const QString interfaceName = QStringLiteral("app.tesmar.PeldaJex");
const QString memberName = QStringLiteral("Presence");
const QString objectPath = QStringLiteral("/app/tesmar/PeldaJex");
} // namespace

PresenceBus::PresenceBus(QDBusConnection connection, QObject *parent)
    : QObject(parent)
    , m_connection(std::move(connection))
{
    // The empty service and path match signals from any sender and any object path.
    if (m_connection.isConnected())
        m_connection.connect(QString(), QString(), interfaceName, memberName, this, SLOT(onPresence(QDBusMessage)));
}

PresenceBus &PresenceBus::session()
{
    static PresenceBus instance(QDBusConnection::sessionBus());
    return instance;
}

void PresenceBus::post(const QString &addressee, const QByteArray &message)
{
    if (!m_connection.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(objectPath, interfaceName, memberName);
    signal << addressee << QString::fromUtf8(message);
    m_connection.send(signal);
}

void PresenceBus::onPresence(const QDBusMessage &signal)
{
    const QList<QVariant> arguments = signal.arguments();
    // Only the addressee's type is checked here; the second argument is passed on unchecked, so
    // receivers must test it themselves.
    if (arguments.isEmpty() || arguments.at(0).metaType() != QMetaType::fromType<QString>())
        return;
    Q_EMIT received(arguments.at(0).toString(), arguments.value(1));
}

} // namespace rv::platform
