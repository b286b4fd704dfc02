/*
 * Announces a release over D-Bus in two asynchronous calls: the first asks the notification server
 * what it supports, the second sends the notification with its title escaped to suit the answer.
 * The id that comes back is stored with the release's page in ReleasePages, where later signals
 * from the server open the page or drop the entry. The caller never waits for a reply.
 */
#include "updater/ReleaseNotification.h"

#include "platform/Workspace.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHash>

namespace rv {

namespace {

// Serves as both the service name and the interface name in the calls below.
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");

// The pages of the notifications shown, by notification id, until their action runs or they close.
class ReleasePages : public QObject
{
    Q_OBJECT
public:
    // Has no parent and is never deleted, so it can receive signals for as long as the process
    // runs.
    static ReleasePages &shared()
    {
        static auto *pages = new ReleasePages;
        return *pages;
    }

    void add(uint id, const QUrl &page)
    {
        if (m_pages.isEmpty()) {
            QDBusConnection bus = QDBusConnection::sessionBus();
            bus.connect(service, path, service, QStringLiteral("ActionInvoked"), this,
                        SLOT(actionInvoked(uint, QString)));
            bus.connect(service, path, service, QStringLiteral("NotificationClosed"), this,
                        SLOT(closed(uint, uint)));
        }
        m_pages.insert(id, page);
    }

private Q_SLOTS:
    void actionInvoked(uint id, const QString &)
    {
        // An id not in the table, such as another program's, yields an empty URL, which is invalid
        // and opens nothing. Taking the entry out also means a repeated signal for the same id
        // does nothing.
        if (const QUrl page = m_pages.take(id); page.isValid())
            Workspace::system().open(page);
    }
    void closed(uint id, uint) { m_pages.remove(id); }

private:
    QHash<uint, QUrl> m_pages;
};

} // namespace

void announceRelease(const updateFeed::Release &release)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // A server that reads markup in the body would read the title's own angle brackets as tags.
    QDBusMessage capabilities = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("GetCapabilities"));
    auto *asked = new QDBusPendingCallWatcher(bus.asyncCall(capabilities));
    // The release is captured by copy because the caller's reference may be gone when the answer
    // comes. The watcher frees itself in the handler.
    QObject::connect(asked, &QDBusPendingCallWatcher::finished, asked, [asked, release] {
        asked->deleteLater();
        const QDBusPendingReply<QStringList> reply = *asked;
        // A failed query counts as no markup, so the notification is still sent, with the title as
        // it stands.
        const bool markup = !reply.isError() && reply.value().contains(QStringLiteral("body-markup"));
        QDBusMessage notify = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Notify"));
        // Notify fixes the order and types of these arguments, hence the explicit uint and int.
        // The 0 replaces no earlier notification, the action list pairs a key with its label, and
        // -1 leaves the display time to the server.
        notify << QStringLiteral("Tesmar Pelda") << uint(0) << QString()
               << QStringLiteral("Tesmar Pelda %1").arg(release.version)
               << (markup ? release.title.toHtmlEscaped() : release.title)
               << QStringList{QStringLiteral("default"), release.page.toString()} << QVariantMap() << int(-1);
        auto *shown = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(notify));
        QObject::connect(shown, &QDBusPendingCallWatcher::finished, shown, [shown, page = release.page] {
            shown->deleteLater();
            const QDBusPendingReply<uint> id = *shown;
            // Without an id no signal could be matched to the page, so a failed call stores
            // nothing.
            if (!id.isError())
                ReleasePages::shared().add(id.value(), page);
        });
    });
}

} // namespace rv

#include "ReleaseNotification.moc"
