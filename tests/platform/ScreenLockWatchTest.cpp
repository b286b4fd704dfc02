#include "platform/ScreenLockWatch.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

using namespace rv::platform;

namespace {

const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/_31");

// logind's manager as far as the watch asks it: every session lookup names `sessionPath`.
class FakeLogind final : public QDBusVirtualObject
{
public:
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() != QLatin1String("GetSession") && message.member() != QLatin1String("GetSessionByPID"))
            return false;
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(sessionPath))));
        return true;
    }
    QString introspect(const QString &) const override { return {}; }
};

// A private bus daemon for the test; its services are played by the `desktop` connection.
class ScreenLockWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "needs dbus-daemon";
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_daemon.waitForReadyRead(10000));
        const QString address = QString::fromUtf8(m_daemon.readLine().trimmed());
        m_desktop = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("desktop")));
        m_program = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("program")));
        ASSERT_TRUE(m_desktop->isConnected());
        ASSERT_TRUE(m_program->isConnected());
    }

    void TearDown() override
    {
        m_desktop.reset();
        m_program.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    // The watch subscribes without waiting for the bus, so the signal is sent until it arrives.
    bool sendUntilHeard(const QDBusMessage &signal, QSignalSpy &spy)
    {
        return QTest::qWaitFor([&] {
            m_desktop->send(signal);
            return spy.count() > 0;
        }, 5000);
    }

    QProcess m_daemon;
    std::unique_ptr<QDBusConnection> m_desktop;
    std::unique_ptr<QDBusConnection> m_program;
};

TEST_F(ScreenLockWatchTest, GnomeScreenSaverActiveChangedLocksAndUnlocks)
{
    const QString name = QStringLiteral("org.gnome.ScreenSaver");
    ASSERT_TRUE(m_desktop->registerService(name));
    ScreenLockWatch watch(*m_program, QDBusConnection(QStringLiteral("none")));
    QSignalSpy locked(&watch, &ScreenLockWatch::locked);
    QSignalSpy unlocked(&watch, &ScreenLockWatch::unlocked);

    QDBusMessage active = QDBusMessage::createSignal(QStringLiteral("/org/gnome/ScreenSaver"), name, QStringLiteral("ActiveChanged"));
    ASSERT_TRUE(sendUntilHeard(active << true, locked));
    EXPECT_EQ(unlocked.count(), 0);
    QDBusMessage inactive = QDBusMessage::createSignal(QStringLiteral("/org/gnome/ScreenSaver"), name, QStringLiteral("ActiveChanged"));
    ASSERT_TRUE(sendUntilHeard(inactive << false, unlocked));
}

TEST_F(ScreenLockWatchTest, LogindLockAndUnlockOfOurSessionOnly)
{
    FakeLogind logind;
    ASSERT_TRUE(m_desktop->registerVirtualObject(QStringLiteral("/org/freedesktop/login1"), &logind));
    ASSERT_TRUE(m_desktop->registerService(QStringLiteral("org.freedesktop.login1")));
    ScreenLockWatch watch(QDBusConnection(QStringLiteral("none")), *m_program);
    QSignalSpy locked(&watch, &ScreenLockWatch::locked);
    QSignalSpy unlocked(&watch, &ScreenLockWatch::unlocked);

    const QString session = QStringLiteral("org.freedesktop.login1.Session");
    ASSERT_TRUE(sendUntilHeard(QDBusMessage::createSignal(sessionPath, session, QStringLiteral("Lock")), locked));
    EXPECT_EQ(unlocked.count(), 0);
    ASSERT_TRUE(sendUntilHeard(QDBusMessage::createSignal(sessionPath, session, QStringLiteral("Unlock")), unlocked));

    // Signals of one sender arrive in order: once our next unlock is heard, another session's
    // lock sent before it would have been too.
    const int lockedBefore = locked.count();
    const int unlockedBefore = unlocked.count();
    m_desktop->send(QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1/session/_32"), session, QStringLiteral("Lock")));
    m_desktop->send(QDBusMessage::createSignal(sessionPath, session, QStringLiteral("Unlock")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return unlocked.count() > unlockedBefore; }, 5000));
    EXPECT_EQ(locked.count(), lockedBefore);
}

} // namespace
