/*
 * Checks what a peek at a file yields: its kind, its text or pages, and the window that shows
 * them. One parameterised suite asks only for the kind of files it writes to a temporary folder,
 * while the other tests peek at kept items through the rig's store and preview. Text and drawn
 * pages arrive after the peek call has returned, so the tests wait on a condition, or on the
 * thread pool and then the event loop, before reading them.
 */
#include "pelda/PeldaPreview.h"
#include "pelda/PeekRig.h"
#include "support/PdfFixture.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

using namespace rv;

namespace {

struct KindCase
{
    const char *fileName;
    // Null, as opposed to empty, means that no file is written, so the path leads nowhere.
    QByteArray bytes;
    const char *kind;
};

class PeldaPreviewKind : public ::testing::TestWithParam<KindCase>
{
protected:
    test::TempFolder folder;
};

// Only the kind lookup runs here; no window opens and no store is involved.
TEST_P(PeldaPreviewKind, ByWhatTheFileHolds)
{
    const KindCase &c = GetParam();
    const QString path = folder.file(QString::fromUtf8(c.fileName));
    if (!c.bytes.isNull()) {
        // Lives inside the if block so that it is closed, and its bytes flushed, before kindOf
        // looks at the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
    }
    EXPECT_EQ(PeldaPreview::kindOf(path), QString::fromUtf8(c.kind));
}

// A real encoded image, so that the bytes agree with the .png name.
QByteArray png()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The same PDF bytes appear with and without an extension and give "pdf" both times, so the name
// is not needed for that kind. The last case has a text name but no file, and must fall back to
// "file".
INSTANTIATE_TEST_SUITE_P(Files, PeldaPreviewKind,
                         ::testing::Values(KindCase{"foto.png", png(), "image"},
                                           KindCase{"folheto.pdf", test::pdfWithPageOf("200", "300"), "pdf"},
                                           KindCase{"folheto", test::pdfWithPageOf("200", "300"), "pdf"},
                                           KindCase{"notas.txt", "olá", "text"},
                                           KindCase{"README.md", "# Título", "text"},
                                           KindCase{"dados.csv", "a,b", "text"},
                                           KindCase{"arquivo.zip", "PK\x03\x04", "file"},
                                           KindCase{"sumiu.txt", QByteArray(), "file"}));

class PeldaPreviewTest : public ::testing::Test, protected test::PeekRig
{
};

TEST_F(PeldaPreviewTest, ShowsTheFirstMegabyteOfTextAndANewPeekReplacesIt)
{
    QByteArray lines;
    // Stops at the first size above the limit, so there is at least one byte to cut off. The line
    // is plain ASCII, which makes bytes and characters equal in number and lets the text size be
    // compared with the byte limit below.
    while (lines.size() <= PeldaPreview::textLimit)
        lines += "uma linha de notas, e mais uma\n";
    const QString big = keep(QStringLiteral("big.txt"), lines);
    preview.peek(&store, big);
    EXPECT_TRUE(preview.shown());
    EXPECT_EQ(preview.kind(), QStringLiteral("text"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.text().isEmpty(); }));
    EXPECT_EQ(preview.text().size(), PeldaPreview::textLimit);

    const QString other = keep(QStringLiteral("arquivo.bin"), QByteArray(3, '\0'));
    preview.peek(&store, other);
    EXPECT_EQ(preview.kind(), QStringLiteral("file"));
    EXPECT_EQ(preview.name(), QStringLiteral("arquivo.bin"));
    EXPECT_EQ(preview.sizeText(), QStringLiteral("3 B"));
    // The old text must be gone as soon as the second peek returns, without waiting, or it would
    // show under the new name.
    EXPECT_TRUE(preview.text().isEmpty());
}

// The drawing runs on the thread pool; its last pages are handed over through the event loop.
void drawingDone()
{
    // In the opposite order, the events could run out while a page was still being drawn, and that
    // page would be missed.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

TEST_F(PeldaPreviewTest, APdfShowsItsFirstPagesOnly)
{
    const QString path = folder.file(QStringLiteral("longo.pdf"));
    // Two pages more than the limit, so a count equal to the limit proves the cut.
    ASSERT_TRUE(test::writePdf(path, PeldaPreview::pageLimit + 2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    preview.peek(&store, keep(QStringLiteral("longo.pdf"), file.readAll()));
    drawingDone();
    EXPECT_EQ(preview.kind(), QStringLiteral("pdf"));
    ASSERT_EQ(preview.pageCount(), PeldaPreview::pageLimit);
    const QImage first = preview.page(0);
    // The page is scaled to fit the box with its proportions kept: the height fills it, and the
    // width may fall short.
    EXPECT_LE(first.width(), PeldaPreview::pagePixels.width());
    EXPECT_EQ(first.height(), PeldaPreview::pagePixels.height());
    EXPECT_EQ(first.pixelColor(first.rect().center()), QColor(Qt::red));
}

TEST_F(PeldaPreviewTest, APdfThatDrawsNoPageShowsAsAFile)
{
    // The header makes it look like a PDF, but there is no page behind it, so the kind falls back
    // to "file" once drawing has failed. The name stays.
    preview.peek(&store, keep(QStringLiteral("estragado.pdf"), "%PDF-1.4\nnada aqui"));
    drawingDone();
    EXPECT_EQ(preview.kind(), QStringLiteral("file"));
    EXPECT_EQ(preview.pageCount(), 0);
    EXPECT_EQ(preview.name(), QStringLiteral("estragado.pdf"));
}

TEST_F(PeldaPreviewTest, PagesOfAClosedPeekAreDropped)
{
    const QString path = folder.file(QStringLiteral("longo.pdf"));
    ASSERT_TRUE(test::writePdf(path, 3));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    preview.peek(&store, keep(QStringLiteral("longo.pdf"), file.readAll()));
    // Closed before the event loop runs again, so pages still on their way reach a preview that no
    // longer wants them.
    preview.close();
    drawingDone();
    EXPECT_EQ(preview.pageCount(), 0);
    EXPECT_EQ(preview.kind(), QStringLiteral("file"));
}

TEST_F(PeldaPreviewTest, OneWindowForEveryPeekClosedByEscapeOrSpace)
{
    const QString first = keep(QStringLiteral("a.txt"), "a");
    const QString second = keep(QStringLiteral("b.txt"), "b");
    preview.peek(&store, first);
    QQuickWindow *window = preview.window();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Space}) {
        // On the first pass the window is still open with a.txt and only changes its content; on
        // the second the Escape key has hidden it, and the same window must come back.
        preview.peek(&store, second);
        EXPECT_EQ(preview.window(), window);
        EXPECT_EQ(window->title(), QStringLiteral("b.txt"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, key);
        EXPECT_FALSE(preview.shown());
        EXPECT_FALSE(window->isVisible());
    }
}

} // namespace
