#include "clipboard/ClipboardStore.h"
#include "support/FakePasteboard.h"
#include "support/ManualScheduler.h"
#include "support/OnTestDisplay.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <csignal>
#include <gtest/gtest.h>

// Brings Xlib, whose macros (None, Bool, Status) come after every header that could use those names.
#include "support/PictureClipboardOwner.h"

using namespace rv;

namespace {

// A 6000 × 4000 photo as a camera or an editor would copy it: a gradient with grain in it, so that
// it does not compress to nothing. Written with little compression, which keeps the test quick.
QByteArray largePhotoPng()
{
    QImage photo(6000, 4000, QImage::Format_RGB32);
    quint32 grain = 2463534242u;
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            grain ^= grain << 13;
            grain ^= grain >> 17;
            grain ^= grain << 5;
            line[x] = qRgb(x / 24 + int(grain & 15), y / 16 + int((grain >> 4) & 15), 120 + int((grain >> 8) & 15));
        }
    }
    QByteArray png;
    QBuffer target(&png);
    target.open(QIODevice::WriteOnly);
    QImageWriter writer(&target, "png");
    writer.setCompression(1);
    EXPECT_TRUE(writer.write(photo));
    return png;
}

class ClipboardQuitOnX11 : public test::OnTestDisplay
{
};

// The user copies a large picture in another program and the session ends while it still
// arrives: the program quits in order (the event loop takes the signal, the quit step waits for
// the picture) and the picture is in the history, as it was copied, at the next start.
TEST_F(ClipboardQuitOnX11, AQuitWhileALargePictureArrivesIsOrderlyAndKeepsThePicture)
{
    const QByteArray png = largePhotoPng();
    const test::TempFolder folder;
    QByteArray key(32, '\0');
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(key.data()), key.size() / 4);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("RV_TEST_CLIPBOARD_KEY"), QString::fromLatin1(key.toHex()));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(CLIPBOARD_QUIT_CHILD), {folder.path()});
    ASSERT_TRUE(child.waitForStarted(30000));
    ASSERT_TRUE(child.waitForReadyRead(30000));
    ASSERT_EQ(child.readLine(), QByteArray("ready\n"));

    test::PictureClipboardOwner editor(png);
    ASSERT_TRUE(editor.valid());
    editor.takeClipboard();
    ASSERT_TRUE(editor.waitUntilAskedForThePicture());
    ::kill(pid_t(child.processId()), SIGTERM);
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);

    // The next start reads the history.
    KeychainKeyStore keyStore([key](const KeychainKeyStore::Identity &) -> KeychainKeyStore::ReadResult {
        return {keyring::status::success, key};
    });
    test::FakePasteboard pasteboard;
    test::ManualScheduler scheduler;
    const ClipboardStore history(folder.file(QStringLiteral("Clipboard")), folder.file(QStringLiteral("runtime")),
                                 pasteboard, keyStore, scheduler, ClipboardStore::Options{true, false});
    ASSERT_EQ(history.items().size(), 1);
    const ClipItem picture = history.items().constFirst();
    EXPECT_EQ(picture.kind, ClipKind::Image);
    QFile stored(history.imagePath(picture));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(history.secret().open(stored.readAll()), png);
}

} // namespace
