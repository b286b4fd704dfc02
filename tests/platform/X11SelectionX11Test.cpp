#include "platform/Pasteboard.h"
#include "platform/X11Selection.h"

#include "support/OnTestDisplay.h"

#include <QFutureWatcher>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QtConcurrent>
#include <gtest/gtest.h>

// Brings Xlib, whose macros (None, Bool, Status) come after every header that could use those names.
#include "support/PictureClipboardOwner.h"

using namespace rv;

namespace {

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

class X11SelectionOnX11 : public test::OnTestDisplay
{
};

struct TransferCase
{
    const char *name;
    qsizetype size;
};

void PrintTo(const TransferCase &c, std::ostream *out) { *out << c.name; }

class X11SelectionTransfer : public X11SelectionOnX11, public ::testing::WithParamInterface<TransferCase>
{
};

// Read on a worker, as the clipboard watcher reads it: whole, in one go or in many pieces.
TEST_P(X11SelectionTransfer, ReadsThePictureAnotherClientOffers)
{
    const QByteArray picture = randomBytes(GetParam().size);
    test::PictureClipboardOwner owner(picture);
    ASSERT_TRUE(owner.valid());
    owner.takeClipboard();
    const std::optional<QByteArray> read =
        QtConcurrent::run([] { return x11Selection::readClipboard({}, "image/png"); }).result();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), picture.size());
    EXPECT_TRUE(*read == picture);
}

INSTANTIATE_TEST_SUITE_P(Sizes, X11SelectionTransfer,
                         ::testing::Values(TransferCase{"Small", 4096}, TransferCase{"InPieces", 6 * 1024 * 1024 + 12}),
                         [](const ::testing::TestParamInfo<TransferCase> &info) { return std::string(info.param.name); });

TEST_F(X11SelectionOnX11, NothingComesInAFormatTheOwnerDoesNotOffer)
{
    test::PictureClipboardOwner owner(randomBytes(4096));
    ASSERT_TRUE(owner.valid());
    owner.takeClipboard();
    EXPECT_FALSE(x11Selection::readClipboard({}, "image/jpeg").has_value());
}

// The desktop's clipboard hands another program's picture over from a thread of its own: the
// interface thread keeps running its events while the pieces arrive.
TEST_F(X11SelectionOnX11, ThePasteboardFetchesAnotherProgramsPictureOffTheInterfaceThread)
{
    Pasteboard &pasteboard = Pasteboard::system();
    const int before = pasteboard.changeCount();
    const QByteArray picture = randomBytes(6 * 1024 * 1024);
    test::PictureClipboardOwner owner(picture);
    ASSERT_TRUE(owner.valid());
    owner.takeClipboard();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pasteboard.changeCount() > before; }, 10000));
    ASSERT_TRUE(pasteboard.types().contains(QStringLiteral("image/png")));

    owner.holdPieces();
    QFutureWatcher<QByteArray> fetch;
    QSignalSpy finished(&fetch, &QFutureWatcherBase::finished);
    fetch.setFuture(pasteboard.fetch(QStringLiteral("image/png")));
    ASSERT_TRUE(owner.waitUntilAskedForThePicture());
    QCoreApplication::processEvents();
    EXPECT_FALSE(fetch.isFinished());
    owner.releasePieces();
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_TRUE(fetch.result() == picture);
    EXPECT_TRUE(owner.sentWhole());
}

} // namespace
