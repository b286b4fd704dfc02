#pragma once
#include "automation/AutomationStore.h"
#include "clipboard/ClipboardStore.h"
#include "images/PngBytes.h"
#include "infra/UserDefaults.h"
#include "platform/ScreenLockWatch.h"
#include "support/FakeKeyring.h"
#include "support/FakePasteboard.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QDBusConnection>
#include <QThreadPool>

namespace rv::test {

// A loaded clipboard history over a fake clipboard, a fake clock and an in-memory keyring, with
// the automation switches and a screen-lock watch that only the test makes fire.
struct ClipboardRig
{
    ClipboardRig()
    {
        automation.setHideSensitiveClips(false);
    }
    // A picture still decoding on the thread pool opens it with this rig's key store: it finishes
    // before the key store goes.
    ~ClipboardRig() { QThreadPool::globalInstance()->waitForDone(); }

    QString folder() const { return root.file(QStringLiteral("Clipboard")); }

    // Records a text clip and moves the clock on, so that each clip is a second newer.
    ClipItem recordText(const QString &text)
    {
        store.record(text);
        scheduler.advance(1);
        return store.items().constFirst();
    }

    ClipItem recordImage()
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::blue);
        store.recordPng(pngBytes::encode(image));
        scheduler.advance(1);
        return store.items().constFirst();
    }

    static QMimeData *textAndImage(const QString &text)
    {
        auto *data = new QMimeData;
        data->setText(text);
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        data->setImageData(image);
        return data;
    }

    TempFolder root;
    FakePasteboard pasteboard;
    ManualScheduler scheduler;
    FakeKeyring keyring;
    keyring::Items items = keyring.items();
    KeychainKeyStore keyStore{
        [this](const KeychainKeyStore::Identity &id) { return items.read(id.service, id.account, false); },
        [this](const KeychainKeyStore::Identity &id, const QByteArray &bytes) { return items.add(id.service, id.account, bytes); }};
    UserDefaults defaults{root.file(QStringLiteral("prefs.json"))};
    AutomationStore automation{defaults};
    ClipboardStore store{folder(), root.file(QStringLiteral("runtime")), pasteboard, keyStore, scheduler,
                         ClipboardStore::Options{true, false}};
    platform::ScreenLockWatch screenLock{QDBusConnection(QStringLiteral("none")), QDBusConnection(QStringLiteral("none"))};
};

} // namespace rv::test
