#include "camera/CameraEngine.h"
#include "camera/CameraPreview.h"
#include "camera/FakeCamera.h"
#include "support/TempFolder.h"

#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <thread>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

namespace {

using namespace rv;
using test::FakeCamera;

// Every engine made in a test gets a fake camera; `calls` lists what each was asked, in order.
class CameraTest : public ::testing::Test
{
protected:
    CameraTest()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        CameraEngine::setBackendFactory([this] {
            calls.append(QStringList());
            auto camera = std::make_unique<FakeCamera>(device, calls.last());
            cameras.append(camera.get());
            return camera;
        });
    }
    ~CameraTest() override { CameraEngine::setBackendFactory({}); }

    // A preview made as a view makes it, shown in a window of `size`.
    std::unique_ptr<QQuickItem> showPreview(QSize size)
    {
        QQmlComponent component(&engine);
        component.setData("import RodudoVirer\nCameraPreview {}", QUrl());
        std::unique_ptr<QQuickItem> preview(qobject_cast<QQuickItem *>(component.create()));
        if (!preview)
            return nullptr;
        window.resize(size);
        preview->setParentItem(window.contentItem());
        preview->setSize(size);
        window.show();
        return preview;
    }

    QImage shown()
    {
        return QQuickTest::qWaitForPolish(&window) ? window.grabWindow() : QImage();
    }

    bool device = true;
    QList<QStringList> calls;
    QList<FakeCamera *> cameras;
    QQmlEngine engine;
    QQuickWindow window;
};

TEST_F(CameraTest, APreviewStartsItsCameraOnceAndStopsItWhenItGoes)
{
    std::unique_ptr<QQuickItem> preview = showPreview(QSize(80, 60));
    ASSERT_TRUE(preview);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.at(0), QStringList{QStringLiteral("start")});
    preview.reset();
    EXPECT_EQ(calls.at(0), (QStringList{QStringLiteral("start"), QStringLiteral("stop")}));
}

TEST_F(CameraTest, AStartFollowedAtOnceByAStopLeavesTheCameraStopped)
{
    CameraEngine camera;
    camera.start();
    camera.stop();
    camera.stop();
    EXPECT_FALSE(camera.running());
    EXPECT_EQ(calls.at(0), (QStringList{QStringLiteral("start"), QStringLiteral("stop")}));
}

TEST_F(CameraTest, DestroyingARunningEngineStopsItsCamera)
{
    {
        CameraEngine camera;
        camera.start();
        camera.start();
    }
    EXPECT_EQ(calls.at(0), (QStringList{QStringLiteral("start"), QStringLiteral("stop")}));
}

TEST_F(CameraTest, WithoutAVideoInputThePreviewIsBlackAndNothingStarts)
{
    device = false;
    std::unique_ptr<QQuickItem> preview = showPreview(QSize(80, 60));
    ASSERT_TRUE(preview);
    EXPECT_TRUE(calls.at(0).isEmpty());
    const QImage image = shown();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(40, 30), QColor(Qt::black));
    EXPECT_TRUE(preview->childItems().isEmpty());
}

TEST_F(CameraTest, TwoPreviewsHaveTwoCameras)
{
    std::unique_ptr<QQuickItem> first = showPreview(QSize(80, 60));
    std::unique_ptr<QQuickItem> second = showPreview(QSize(80, 60));
    ASSERT_EQ(calls.size(), 2);
    first.reset();
    EXPECT_EQ(calls.at(0), (QStringList{QStringLiteral("start"), QStringLiteral("stop")}));
    EXPECT_EQ(calls.at(1), QStringList{QStringLiteral("start")});
}

// A frame 200 x 100 whose left half is red and right half blue, with a green middle strip
// 50 wide, in a square preview: the middle square is shown, left and right swapped.
TEST_F(CameraTest, TheImageIsMirroredAndCroppedToFill)
{
    std::unique_ptr<QQuickItem> preview = showPreview(QSize(100, 100));
    ASSERT_TRUE(preview);
    QImage frame(200, 100, QImage::Format_RGB32);
    frame.fill(Qt::red);
    for (int y = 0; y < 100; ++y) {
        for (int x = 100; x < 200; ++x)
            frame.setPixelColor(x, y, Qt::blue);
    }
    cameras.at(0)->send(frame);
    QImage image;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        image = shown();
        return !image.isNull() && image.pixelColor(5, 50) != QColor(Qt::black);
    }));
    // With RV_VIEW_SHOTS set to a folder, the preview is kept there to be looked at.
    if (const QString folder = qEnvironmentVariable("RV_VIEW_SHOTS"); !folder.isEmpty())
        image.save(folder + QStringLiteral("/CameraPreview.png"));
    // The frame's middle square is 50...150: its red half lands on the right once mirrored.
    EXPECT_EQ(image.pixelColor(5, 50), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(95, 50), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(5, 2), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(95, 97), QColor(Qt::red));
}

TEST_F(CameraTest, ACameraThatStopsByItselfLeavesBlackAndIsNotRestarted)
{
    std::unique_ptr<QQuickItem> preview = showPreview(QSize(40, 40));
    QImage frame(40, 40, QImage::Format_RGB32);
    frame.fill(Qt::white);
    cameras.at(0)->send(frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown().pixelColor(20, 20) == QColor(Qt::white); }));

    cameras.at(0)->stoppedByItself();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown().pixelColor(20, 20) == QColor(Qt::black); }));
    EXPECT_EQ(calls.at(0), QStringList{QStringLiteral("start")});
    // Frames still in flight are dropped.
    cameras.at(0)->send(frame);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown().pixelColor(20, 20), QColor(Qt::black));
}

// Two frames from the camera's own thread before the preview draws again: only the newer is shown.
TEST_F(CameraTest, OnlyTheNewestFrameIsDrawn)
{
    std::unique_ptr<QQuickItem> preview = showPreview(QSize(40, 40));
    ASSERT_TRUE(preview);
    QImage older(40, 40, QImage::Format_RGB32);
    older.fill(Qt::red);
    QImage newer(40, 40, QImage::Format_RGB32);
    newer.fill(Qt::green);
    std::thread cameraThread([&] {
        cameras.at(0)->send(older);
        cameras.at(0)->send(newer);
    });
    cameraThread.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown().pixelColor(20, 20) != QColor(Qt::black); }));
    EXPECT_EQ(shown().pixelColor(20, 20), QColor(Qt::green));
}

// Each arrival is announced, but a frame is only taken (converted) when it is asked for.
TEST_F(CameraTest, AFrameNobodyAsksForIsNeverTaken)
{
    CameraEngine camera;
    camera.start();
    QSignalSpy changes(&camera, &CameraEngine::frameChanged);
    QImage older(4, 4, QImage::Format_RGB32);
    older.fill(Qt::red);
    QImage newer(4, 4, QImage::Format_RGB32);
    newer.fill(Qt::green);
    for (const QImage &frame : {older, newer}) {
        std::thread cameraThread([&] { cameras.at(0)->send(frame); });
        cameraThread.join();
        const qsizetype announced = changes.count() + 1;
        ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() == announced; }));
    }
    EXPECT_EQ(cameras.at(0)->framesTaken(), 0);
    EXPECT_EQ(camera.latestFrame().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(camera.latestFrame().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(cameras.at(0)->framesTaken(), 1);
}

// Without a camera module that loads, the camera behaves as if the machine had none.
class CameraWithoutModuleTest : public ::testing::TestWithParam<QByteArray>
{
protected:
    ~CameraWithoutModuleTest() override { CameraEngine::setBackendFactory({}); }
};

TEST_P(CameraWithoutModuleTest, HasNoDefaultInput)
{
    test::TempFolder folder;
    if (!GetParam().isNull())
        folder.write(QStringLiteral("rodudovirer-camera.so"), GetParam());
    CameraEngine::setBackendFactory(CameraEngine::moduleBackends(folder.file(QStringLiteral("rodudovirer-camera.so"))));
    const CameraEngine camera;
    EXPECT_FALSE(camera.hasDefaultInput());
}

INSTANTIATE_TEST_SUITE_P(Modules, CameraWithoutModuleTest,
                         ::testing::Values(QByteArray(), QByteArray("\x7f" "ELF but not a library")),
                         [](const auto &info) { return info.param.isNull() ? "Missing" : "NotALibrary"; });

} // namespace
