#include "screenshots/AnnotationEditorModel.h"

#include "clipboard/ClipboardRig.h"
#include "clipboard/ClipboardWatcher.h"
#include "support/FakeWorkspace.h"
#include "screenshots/AnnotationRenderer.h"
#include "ui/Theme.h"

#include <QPainter>

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace rv;
using Kind = rv::ImageAnnotation::Kind;

namespace {

QImage picture(int width, int height, const QColor &color = Qt::white)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

class AnnotationEditorTest : public ::testing::Test, protected test::ClipboardRig
{
protected:
    std::unique_ptr<AnnotationEditorModel> makeEditor(QImage image)
    {
        return std::make_unique<AnnotationEditorModel>(
            std::move(image), QStringLiteral("Shot 1"), [this] { ++closes; },
            [this](const QString &text) { statuses.append(text); }, pasteboard, workspace, exports());
    }

    QString exports() const { return root.file(QStringLiteral("Exports")); }

    // A drag on a 400 × 200 canvas.
    void drawOn(AnnotationEditorModel &editor, QPointF from, QPointF to)
    {
        const QSizeF canvas(400, 200);
        editor.press(from, canvas);
        editor.drag(to, canvas);
        editor.release(to, canvas);
    }

    test::FakeWorkspace workspace;
    QStringList statuses;
    int closes = 0;
    std::unique_ptr<AnnotationEditorModel> editor = makeEditor(picture(200, 100));
};

TEST_F(AnnotationEditorTest, StartsWithTheArrowInMagentaAndNothingToUndo)
{
    EXPECT_EQ(editor->tool(), QStringLiteral("arrow"));
    EXPECT_EQ(editor->color(), Theme::magenta());
    EXPECT_FALSE(editor->hasMarks());
    EXPECT_EQ(editor->fit(QSizeF(400, 400)), QSizeF(400, 200));
}

TEST_F(AnnotationEditorTest, APressWithoutMovementShowsADraftAndAddsNothing)
{
    editor->setTool(QStringLiteral("box"));
    editor->press(QPointF(40, 40), QSizeF(400, 200));
    ASSERT_TRUE(editor->draft());
    EXPECT_EQ(editor->draft()->kind, Kind::Box);
    EXPECT_EQ(editor->live().size(), 1);
    editor->release(QPointF(40, 40), QSizeF(400, 200));
    EXPECT_FALSE(editor->draft());
    EXPECT_TRUE(editor->marks().isEmpty());
}

struct Drag
{
    QPointF from, to;
    bool adds;
};

class DragLength : public AnnotationEditorTest, public ::testing::WithParamInterface<Drag> {};

TEST_P(DragLength, AddsAMarkFromSixCanvasPointsInsideTheCanvas)
{
    drawOn(*editor, GetParam().from, GetParam().to);
    EXPECT_EQ(editor->marks().size(), GetParam().adds ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragLength, ::testing::Values(
    Drag{{100, 100}, {106, 100}, true},
    Drag{{100, 100}, {105.9, 100}, false},
    Drag{{100, 100}, {100, 106}, true},
    // 3 points inside the right edge to 20 beyond it: 3 points once clamped.
    Drag{{397, 100}, {420, 100}, false}));

TEST_F(AnnotationEditorTest, AMarkTakesTheToolAndColourAndUnitPoints)
{
    editor->setTool(QStringLiteral("highlight"));
    editor->setColor(Theme::yellow());
    drawOn(*editor, QPointF(100, 50), QPointF(300, 150));
    ASSERT_EQ(editor->marks().size(), 1);
    const ImageAnnotation &mark = editor->marks().first();
    EXPECT_EQ(mark.kind, Kind::Highlight);
    EXPECT_EQ(mark.color, Theme::yellow());
    EXPECT_EQ(mark.start, QPointF(0.25, 0.25));
    EXPECT_EQ(mark.end, QPointF(0.75, 0.75));
}

TEST_F(AnnotationEditorTest, AClickWithTheTextToolAddsAnEmptyFocusedText)
{
    editor->setTool(QStringLiteral("text"));
    editor->press(QPointF(100, 50), QSizeF(400, 200));
    EXPECT_FALSE(editor->draft());
    editor->release(QPointF(100, 50), QSizeF(400, 200));
    ASSERT_EQ(editor->marks().size(), 1);
    const ImageAnnotation &text = editor->marks().first();
    EXPECT_EQ(text.kind, Kind::Text);
    EXPECT_EQ(text.start, QPointF(0.25, 0.25));
    EXPECT_EQ(text.end, text.start);
    EXPECT_TRUE(text.text.isEmpty());
    EXPECT_EQ(editor->focusedText(), text.id.toString(QUuid::WithoutBraces));
    // Typing repaints the canvas but leaves the fields, and so the one being typed in, in place.
    QSignalSpy repaints(editor.get(), &AnnotationEditorModel::marksChanged);
    QSignalSpy fields(editor.get(), &AnnotationEditorModel::textMarksChanged);
    editor->setText(editor->focusedText(), QStringLiteral("olha"));
    EXPECT_EQ(editor->marks().first().text, QStringLiteral("olha"));
    EXPECT_EQ(repaints.size(), 1);
    EXPECT_EQ(fields.size(), 0);
}

TEST_F(AnnotationEditorTest, UndoRemovesTheLastMarkFirst)
{
    editor->setTool(QStringLiteral("text"));
    drawOn(*editor, QPointF(10, 10), QPointF(10, 10));
    editor->setTool(QStringLiteral("box"));
    drawOn(*editor, QPointF(50, 50), QPointF(150, 150));
    editor->undo();
    ASSERT_EQ(editor->marks().size(), 1);
    EXPECT_EQ(editor->marks().first().kind, Kind::Text);
    editor->undo();
    EXPECT_FALSE(editor->hasMarks());
    drawOn(*editor, QPointF(50, 50), QPointF(150, 150));
    editor->clear();
    EXPECT_FALSE(editor->hasMarks());
    EXPECT_EQ(editor->tool(), QStringLiteral("box"));
}

TEST_F(AnnotationEditorTest, RenderingLeavesTheDraftOut)
{
    QImage shot = picture(2880, 1800, Qt::darkGray);
    shot.setDevicePixelRatio(2);
    auto large = makeEditor(shot);
    large->setTool(QStringLiteral("highlight"));
    large->press(QPointF(0, 0), QSizeF(800, 500));
    large->drag(QPointF(800, 500), QSizeF(800, 500));
    ASSERT_TRUE(large->draft());
    const QImage out = large->render();
    EXPECT_EQ(out.size(), QSize(2880, 1800));
    EXPECT_EQ(out.pixelColor(1440, 900), QColor(Qt::darkGray));
}

TEST_F(AnnotationEditorTest, ABlurMarkShowsOnceTheBlurredCopyArrives)
{
    QImage striped = picture(200, 100);
    for (int x = 0; x < 200; x += 2)
        QPainter(&striped).fillRect(QRect(x, 0, 1, 100), Qt::black);
    auto blurry = makeEditor(striped);
    blurry->setTool(QStringLiteral("blur"));
    drawOn(*blurry, QPointF(0, 0), QPointF(400, 200));
    EXPECT_EQ(blurry->render(), AnnotationRenderer::render(striped, {}, {}));
    QSignalSpy arrived(blurry.get(), &AnnotationEditorModel::blurredChanged);
    blurry->appear();
    ASSERT_TRUE(arrived.wait(10000));
    const QColor middle = blurry->render().pixelColor(100, 50);
    EXPECT_GT(middle.red(), 90);
    EXPECT_LT(middle.red(), 165);
}

TEST_F(AnnotationEditorTest, ABlurredCopyArrivingAfterCloseChangesNothing)
{
    QSignalSpy arrived(editor.get(), &AnnotationEditorModel::blurredChanged);
    editor->appear();
    editor->close();
    EXPECT_EQ(closes, 1);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor->blurred().isNull());
    EXPECT_EQ(arrived.size(), 0);
}

// A photo of tens of megapixels keeps the canvas quick: it draws a copy no larger than it can be,
// while the saved picture keeps every pixel.
TEST_F(AnnotationEditorTest, TheCanvasDrawsACopyNoLargerThanItCanBe)
{
    auto large = makeEditor(picture(2400, 1500, Qt::darkGreen));
    EXPECT_EQ(large->shown().size(), QSize(2400, 1500));
    QSignalSpy shown(large.get(), &AnnotationEditorModel::shownChanged);
    QSignalSpy blurred(large.get(), &AnnotationEditorModel::blurredChanged);
    large->appear();
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_EQ(large->shown().size(), QSize(1920, 1200));
    ASSERT_TRUE(blurred.size() > 0 || blurred.wait(30000));
    EXPECT_EQ(large->shownBlurred().size(), QSize(1920, 1200));
    EXPECT_EQ(large->blurred().size(), QSize(2400, 1500));
    EXPECT_EQ(large->render().size(), QSize(2400, 1500));
}

// A picture that fits the canvas is drawn as it is.
TEST_F(AnnotationEditorTest, APictureThatFitsIsDrawnAsItIs)
{
    QSignalSpy shown(editor.get(), &AnnotationEditorModel::shownChanged);
    editor->appear();
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_EQ(editor->shown(), editor->image());
}

TEST_F(AnnotationEditorTest, CopyLetsTheClipboardHistoryTakeTheImageIn)
{
    const int ownCount = store.lastSelfWriteChangeCount();
    ClipboardWatcher watcher(store, automation, pasteboard, scheduler, screenLock);
    watcher.start();
    editor->copy();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses.isEmpty(); }));
    EXPECT_EQ(statuses, QStringList{QStringLiteral("Copiado")});
    EXPECT_EQ(pasteboard.types(), QStringList{QStringLiteral("image/png")});
    EXPECT_EQ(QImage::fromData(pasteboard.contents()->data(QStringLiteral("image/png"))).size(), QSize(200, 100));
    EXPECT_EQ(store.lastSelfWriteChangeCount(), ownCount);
    scheduler.advance(ClipboardWatcher::pollInterval);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.items().size() == 1; }));
    EXPECT_EQ(store.items().first().kind, ClipKind::Image);
}

TEST_F(AnnotationEditorTest, SavingTwiceReplacesTheFileAndShowsItEachTime)
{
    editor->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return statuses.size() == 1; }));
    drawOn(*editor, QPointF(50, 50), QPointF(150, 150));
    editor->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return statuses.size() == 2; }));
    const QString saved = exports() + QStringLiteral("/Shot 1-anotada.png");
    EXPECT_EQ(QDir(exports()).entryList(QDir::Files), QStringList{QStringLiteral("Shot 1-anotada.png")});
    EXPECT_EQ(QImage(saved).convertToFormat(QImage::Format_ARGB32_Premultiplied), editor->render());
    EXPECT_EQ(workspace.revealed, QStringList({saved, saved}));
    EXPECT_EQ(statuses, QStringList({QStringLiteral("Salvo"), QStringLiteral("Salvo")}));
}

TEST_F(AnnotationEditorTest, ASaveThatCannotWriteFailsAndKeepsTheMarks)
{
    root.write(QStringLiteral("Exports"), "a file");
    drawOn(*editor, QPointF(50, 50), QPointF(150, 150));
    editor->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses.isEmpty(); }));
    EXPECT_EQ(statuses, QStringList{QStringLiteral("Falhou")});
    EXPECT_TRUE(workspace.revealed.isEmpty());
    EXPECT_EQ(editor->marks().size(), 1);
}

struct Snapshot
{
    const char *value;
    bool drawnFirst;
    int marksAfter;
};

class SnapshotHook : public AnnotationEditorTest, public ::testing::WithParamInterface<Snapshot> {};

TEST_P(SnapshotHook, PutsTheSampleMarksIntoAnEmptyEditorOnly)
{
    qputenv("SNAP_ANNOTATE", GetParam().value);
    if (GetParam().drawnFirst)
        drawOn(*editor, QPointF(50, 50), QPointF(150, 150));
    editor->appear();
    qunsetenv("SNAP_ANNOTATE");
    EXPECT_EQ(editor->marks().size(), GetParam().marksAfter);
}

INSTANTIATE_TEST_SUITE_P(Values, SnapshotHook, ::testing::Values(
    Snapshot{"1", false, 5}, Snapshot{"1", true, 1}, Snapshot{"true", false, 0}, Snapshot{"", false, 0}));

} // namespace
