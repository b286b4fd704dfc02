/*
 * Answers an MPRIS client from plain member values once a test registers the object on a bus.
 * Setting the status also broadcasts the change, while metadata and position change silently and
 * are seen when a client reads them. Each slot emits commanded with its own name after its effect,
 * so a test can wait for that signal and then check the state.
 */
#pragma once
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

namespace rv::test {

// A small MPRIS player for the helper to follow and control, exported on a test bus connection.
class FakeMprisPlayer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double Rate READ rate)

public:
    static constexpr auto trackId = "/org/mpris/MediaPlayer2/Track/1";

    explicit FakeMprisPlayer(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
    }

    QString playbackStatus() const { return m_status; }
    QVariantMap metadata() const { return m_metadata; }
    qlonglong position() const { return m_position; }
    double rate() const { return 1.0; }

    void setMetadata(const QVariantMap &metadata) { m_metadata = metadata; }
    void setPosition(qlonglong microseconds) { m_position = microseconds; }
    void setStatus(const QString &status)
    {
        // The member changes before the signal goes out, so a client that reads the property back
        // on hearing it finds the new status.
        m_status = status;
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/mpris/MediaPlayer2"),
                                                         QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        // The arguments are the interface, the changed values and the names of invalidated
        // properties, of which there are none.
        signal << QStringLiteral("org.mpris.MediaPlayer2.Player")
               << QVariantMap{{QStringLiteral("PlaybackStatus"), status}} << QStringList();
        m_bus.send(signal);
    }

public Q_SLOTS:
    void PlayPause()
    {
        // Stopped and Paused both turn to Playing.
        setStatus(m_status == QLatin1String("Playing") ? QStringLiteral("Paused") : QStringLiteral("Playing"));
        Q_EMIT commanded(QStringLiteral("PlayPause"));
    }
    void Next() { Q_EMIT commanded(QStringLiteral("Next")); }
    void Previous() { Q_EMIT commanded(QStringLiteral("Previous")); }
    void SetPosition(const QDBusObjectPath &track, qlonglong position)
    {
        // Another track leaves the position alone, but the call is still reported.
        if (track.path() == QLatin1String(trackId))
            m_position = position;
        Q_EMIT commanded(QStringLiteral("SetPosition"));
    }

Q_SIGNALS:
    void commanded(const QString &method);

private:
    QDBusConnection m_bus;
    QString m_status = QStringLiteral("Stopped");
    QVariantMap m_metadata;
    qlonglong m_position = 0;
};

} // namespace rv::test
