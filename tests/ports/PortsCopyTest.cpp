/*
 * Follows a copied port address through the real parts: the ports model writes it to the fake
 * pasteboard, the clipboard watcher notices the change at its next poll, and the store keeps it as
 * a clip. All of them share one pasteboard and one manual scheduler.
 */
#include "automation/AutomationStore.h"
#include "clipboard/ClipboardStore.h"
#include "clipboard/ClipboardWatcher.h"
#include "infra/UserDefaults.h"
#include "platform/ScreenLockWatch.h"
#include "ports/PortsModel.h"
#include "storage/KeyStores.h"
#include "support/FakePasteboard.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QDBusConnection>
#include <gtest/gtest.h>

using namespace rv;

TEST(PortsCopy, TheAddressBecomesAClipLikeAnyOtherCopy)
{
    test::TempFolder folder;
    UserDefaults defaults(folder.file(QStringLiteral("prefs.json")));
    test::ManualScheduler scheduler;
    test::FakePasteboard pasteboard;
    const auto keys = test::keyStoreWithKey('p');
    ClipboardStore store(folder.file(QStringLiteral("Clipboard")), folder.file(QStringLiteral("private")), pasteboard,
                         *keys, scheduler, ClipboardStore::Options{true, false});
    AutomationStore automation(defaults);
    // Never connected, so the lock watch has no bus to listen to.
    const QDBusConnection offline(QStringLiteral("rv-offline"));
    platform::ScreenLockWatch screenLock(offline, offline);
    ClipboardWatcher watcher(store, automation, pasteboard, scheduler, screenLock);
    watcher.start();

    PortsModel::Platform platform = PortsModel::systemPlatform(pasteboard);
    PortsModel ports(scheduler, platform);
    PortEntry entry;
    entry.port = 5173;
    entry.pid = 42;
    ports.copyURL(entry);
    // The store must not count this write as one of its own.
    EXPECT_NE(store.lastSelfWriteChangeCount(), pasteboard.changeCount());
    // One full interval makes the watcher's poll due.
    scheduler.advance(ClipboardWatcher::pollInterval);
    ASSERT_FALSE(store.items().isEmpty());
    EXPECT_EQ(store.items().at(0).text, QStringLiteral("http://localhost:5173"));
}
