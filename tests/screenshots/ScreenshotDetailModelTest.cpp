#include "notch/InLanguage.h"
#include "screenshots/AnnotationEditorModel.h"
#include "screenshots/ScreenshotDetailModel.h"
#include "support/FakeImageActions.h"
#include "support/FakePasteboard.h"
#include "support/FakeWorkspace.h"
#include "support/PngSamples.h"
#include "images/PictureLimits.h"
#include "ScreenshotsRig.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QThreadPool>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace rv;

namespace {

class ScreenshotDetailModelTest : public ::testing::Test
{
protected:
    ScreenshotDetailModelTest()
    {
        QImage picture(64, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        readable = rig.folder.file(QStringLiteral("tela.v2.png"));
        picture.save(readable);
        rig.folder.write(QStringLiteral("texto.png"), "não é uma imagem");
        unreadable = rig.folder.file(QStringLiteral("texto.png"));
        rig.query->gather({readable, unreadable});
        qunsetenv("SNAP_ANNOTATE");
    }
    ~ScreenshotDetailModelTest() override { qunsetenv("SNAP_ANNOTATE"); }

    std::unique_ptr<ScreenshotDetailModel> pane(const QString &path)
    {
        auto made = std::make_unique<ScreenshotDetailModel>(
            ScreenshotDetailModel::Services{actions, workspace, pasteboard, rig.scheduler, rig.folder.file(QStringLiteral("Exports"))});
        made->setStore(rig.store.get());
        made->setPath(path);
        return made;
    }

    // Shows the pane and waits for its picture to be read, or to fail.
    std::unique_ptr<ScreenshotDetailModel> shown(const QString &path)
    {
        auto made = pane(path);
        made->appear();
        EXPECT_TRUE(made->readingImage());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !made->readingImage(); }));
        return made;
    }

    // Asks for the editor and waits for the whole picture to be read, or to fail.
    static void annotated(ScreenshotDetailModel &detail)
    {
        detail.annotate();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !detail.readingImage(); }));
    }

    test::ScreenshotsRig rig;
    test::FakeImageActions actions;
    test::FakeWorkspace workspace;
    test::FakePasteboard pasteboard;
    QString readable;
    QString unreadable;
};

TEST_F(ScreenshotDetailModelTest, AnnotateWaitsForThePictureAndGrowsThePanel)
{
    auto detail = pane(readable);
    detail->setRoom(QSizeF(960, 620));
    detail->annotate();
    EXPECT_FALSE(detail->annotating());
    EXPECT_FALSE(detail->readingImage());
    EXPECT_EQ(detail->panelSize(), QSizeF(800, 500));

    detail->appear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->imageLoaded(); }));
    EXPECT_EQ(detail->image().size(), QSize(64, 40));
    // The store is asked for the text once the picture is read.
    EXPECT_TRUE(rig.recognizer.requests.contains(readable));
    annotated(*detail);
    ASSERT_TRUE(detail->annotating());
    EXPECT_EQ(detail->panelSize(), QSizeF(960, 600));
    EXPECT_EQ(detail->editor()->pixelSize(), QSizeF(64, 40));

    detail->editor()->close();
    EXPECT_FALSE(detail->annotating());
    EXPECT_EQ(detail->panelSize(), QSizeF(800, 500));
}

TEST_F(ScreenshotDetailModelTest, ThePanelNeverOutgrowsTheWindow)
{
    auto detail = shown(readable);
    detail->setRoom(QSizeF(820, 520));
    EXPECT_EQ(detail->panelSize(), QSizeF(800, 500));
    annotated(*detail);
    EXPECT_EQ(detail->panelSize(), QSizeF(820, 520));
}

struct SwitchCase
{
    const char *name;
    const char *value;
    bool readableFile;
    bool annotating;
};

void PrintTo(const SwitchCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScreenshotDetailSwitchTest : public ScreenshotDetailModelTest, public ::testing::WithParamInterface<SwitchCase>
{
};

TEST_P(ScreenshotDetailSwitchTest, OpensTheEditorOnlyForExactlyOneWithAPicture)
{
    qputenv("SNAP_ANNOTATE", GetParam().value);
    auto detail = shown(GetParam().readableFile ? readable : unreadable);
    EXPECT_EQ(detail->annotating(), GetParam().annotating);
}

INSTANTIATE_TEST_SUITE_P(Values, ScreenshotDetailSwitchTest,
                         ::testing::Values(SwitchCase{"One", "1", true, true},
                                           SwitchCase{"True", "true", true, false},
                                           SwitchCase{"OneWithoutPicture", "1", false, false}),
                         [](const ::testing::TestParamInfo<SwitchCase> &info) { return std::string(info.param.name); });

TEST_F(ScreenshotDetailModelTest, AnUnreadableFileEndsTheSpinnerAndKeepsAnnotateOff)
{
    auto detail = shown(unreadable);
    EXPECT_FALSE(detail->readingImage());
    EXPECT_FALSE(detail->imageLoaded());
    detail->annotate();
    EXPECT_FALSE(detail->annotating());
}

TEST_F(ScreenshotDetailModelTest, TheTextAreaSpinsOnlyWhileTheStoreHasNoText)
{
    auto detail = pane(readable);
    EXPECT_EQ(detail->textState(), ScreenshotDetailModel::TextState::Reading);
    rig.recognise(readable, QString());
    EXPECT_EQ(detail->textState(), ScreenshotDetailModel::TextState::NothingFound);

    auto other = pane(unreadable);
    rig.recognise(unreadable, QStringLiteral("abc"));
    EXPECT_EQ(other->textState(), ScreenshotDetailModel::TextState::Shown);
    EXPECT_EQ(other->text(), QStringLiteral("abc"));
}

TEST_F(ScreenshotDetailModelTest, CopyWritesTheStoredTextAsAnotherProgramsCopy)
{
    auto detail = pane(readable);
    pasteboard.writeText(QStringLiteral("antes"));
    const int count = pasteboard.changeCount();
    detail->copyText();
    EXPECT_EQ(pasteboard.changeCount(), count);
    EXPECT_EQ(detail->status(), QString());

    rig.recognise(readable, QStringLiteral("abc"));
    detail->copyText();
    EXPECT_EQ(pasteboard.text(), QStringLiteral("abc"));
    EXPECT_EQ(detail->status(), QStringLiteral("Copiado"));
}

TEST_F(ScreenshotDetailModelTest, CopyOfAnEmptyTextLeavesTheClipboardAlone)
{
    auto detail = pane(readable);
    rig.recognise(readable, QString());
    pasteboard.writeText(QStringLiteral("antes"));
    const int count = pasteboard.changeCount();
    detail->copyText();
    EXPECT_EQ(pasteboard.text(), QStringLiteral("antes"));
    EXPECT_EQ(pasteboard.changeCount(), count);
    EXPECT_EQ(detail->status(), QStringLiteral("Nada encontrado"));
}

TEST_F(ScreenshotDetailModelTest, ASecondFlashStaysItsFullTimeAndTheSameTextTwiceGoesWithTheFirst)
{
    auto detail = pane(readable);
    detail->flash(QStringLiteral("Copiado"));
    rig.scheduler.advance(0.5);
    detail->flash(QStringLiteral("Pronto"));
    rig.scheduler.advance(StatusFlash::shownFor - 0.5);
    EXPECT_EQ(detail->status(), QStringLiteral("Pronto"));
    rig.scheduler.advance(0.5);
    EXPECT_EQ(detail->status(), QString());

    detail->flash(QStringLiteral("Salvo"));
    rig.scheduler.advance(0.5);
    detail->flash(QStringLiteral("Salvo"));
    rig.scheduler.advance(StatusFlash::shownFor - 0.5);
    EXPECT_EQ(detail->status(), QString());
}

TEST_F(ScreenshotDetailModelTest, EveryRemovalRunsAndEachSuccessRevealsItsFile)
{
    auto detail = pane(readable);
    for (int i = 0; i < 3; ++i)
        detail->removeBackground();
    ASSERT_EQ(actions.calls.size(), 3);
    EXPECT_EQ(actions.calls.at(2).sourcePath, readable);

    actions.complete(QStringLiteral("/exports/um.png"));
    EXPECT_EQ(workspace.revealed, QStringList{QStringLiteral("/exports/um.png")});
    EXPECT_EQ(detail->status(), QStringLiteral("Pronto"));
    rig.scheduler.advance(StatusFlash::shownFor);
    actions.complete(std::nullopt);
    EXPECT_EQ(workspace.revealed.size(), 1);
    EXPECT_EQ(detail->status(), QString());
    actions.complete(QStringLiteral("/exports/tres.png"));
    EXPECT_EQ(workspace.revealed.size(), 2);
    EXPECT_EQ(detail->status(), QStringLiteral("Pronto"));
}

TEST_F(ScreenshotDetailModelTest, ConversionsRevealTheirFilesAndTheRevealButtonTheScreenshot)
{
    auto detail = pane(readable);
    detail->convert(QStringLiteral("png"));
    detail->convert(QStringLiteral("jpeg"));
    ASSERT_EQ(actions.calls.size(), 2);
    EXPECT_EQ(actions.calls.at(0).action, QStringLiteral("png"));
    EXPECT_EQ(actions.calls.at(1).action, QStringLiteral("jpeg"));
    actions.complete(QStringLiteral("/exports/tela.v2.png"));
    detail->reveal();
    EXPECT_EQ(workspace.revealed, (QStringList{QStringLiteral("/exports/tela.v2.png"), readable}));
}

TEST_F(ScreenshotDetailModelTest, TheEditorNamesItsFileAfterTheScreenshotAndFlashesInTheHeader)
{
    auto detail = shown(readable);
    annotated(*detail);
    ASSERT_TRUE(detail->editor());
    detail->editor()->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detail->status().isEmpty(); }));
    EXPECT_EQ(detail->status(), QStringLiteral("Salvo"));
    ASSERT_EQ(workspace.revealed.size(), 1);
    EXPECT_TRUE(workspace.revealed.constFirst().contains(QStringLiteral("/tela.v2")));
}

TEST_F(ScreenshotDetailModelTest, ResultsForAClosedPaneAreDropped)
{
    auto detail = pane(readable);
    detail->appear();
    detail->removeBackground();
    detail->flash(QStringLiteral("Copiado"));
    detail.reset();
    actions.complete(QStringLiteral("/exports/x.png"));
    rig.scheduler.advance(StatusFlash::shownFor);
    EXPECT_TRUE(workspace.revealed.isEmpty());
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

// A 40-megapixel photo, which Qt's own limit would not let decode whole: shown at the panel's size,
// and annotated whole under the program's limit.
TEST_F(ScreenshotDetailModelTest, ALargePhotoShowsAtThePanelsSizeAndIsAnnotatedWhole)
{
    const int qtDefaultLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(128);
    rig.folder.write(QStringLiteral("foto.png"), test::bandedPng(QSize(7300, 5480)));
    auto detail = shown(rig.folder.file(QStringLiteral("foto.png")));
    ASSERT_TRUE(detail->imageLoaded());
    EXPECT_EQ(detail->image().height(), 500);
    EXPECT_NEAR(detail->image().width(), 666, 1);

    pictureLimits::allowLargestPictures();
    annotated(*detail);
    QImageReader::setAllocationLimit(qtDefaultLimit);
    ASSERT_TRUE(detail->annotating());
    EXPECT_EQ(detail->editor()->pixelSize(), QSizeF(7300, 5480));
}

TEST_F(ScreenshotDetailModelTest, AnnotatingAPictureLargerThanTheProgramTakesSaysSo)
{
    auto detail = shown(readable);
    rig.folder.write(QStringLiteral("tela.v2.png"), test::pngClaiming(QSize(12000, 9000)));
    annotated(*detail);
    EXPECT_FALSE(detail->annotating());
    EXPECT_EQ(detail->status(), QStringLiteral("Imagem grande demais"));
}

struct FailedAction
{
    const char *name;
    bool tooLarge;
    const char *status;
};

void PrintTo(const FailedAction &c, std::ostream *out) { *out << c.name; }

class ScreenshotDetailFailedAction : public ScreenshotDetailModelTest, public ::testing::WithParamInterface<FailedAction>
{
};

// An action that gives nothing says why only when the picture is larger than the program takes.
TEST_P(ScreenshotDetailFailedAction, SaysSoOnlyForAPictureTooLarge)
{
    rig.folder.write(QStringLiteral("enorme.png"), test::pngClaiming(QSize(12000, 9000)));
    auto detail = pane(GetParam().tooLarge ? rig.folder.file(QStringLiteral("enorme.png")) : readable);
    detail->convert(QStringLiteral("jpeg"));
    actions.complete(std::nullopt);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(detail->status(), QLatin1String(GetParam().status));
    EXPECT_TRUE(workspace.revealed.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Pictures, ScreenshotDetailFailedAction,
                         ::testing::Values(FailedAction{"TooLarge", true, "Imagem grande demais"},
                                           FailedAction{"Readable", false, ""}),
                         [](const ::testing::TestParamInfo<FailedAction> &info) { return std::string(info.param.name); });

} // namespace

