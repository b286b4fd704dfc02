#include "app/SceneCapture.h"

#include "support/OnTestDisplay.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace rv;

// A scene that draws one red square in a window of a clear colour.
SnapshotScene squareOnClear(QQmlEngine &engine)
{
    return snapshotScene::ofItem(QSize(40, 30), Qt::transparent, [&engine](QQuickItem *parent) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nRectangle { x: 10; y: 10; width: 10; height: 10; color: \"red\" }", QUrl());
        auto *square = qobject_cast<QQuickItem *>(component.create());
        square->setParent(parent);
        square->setParentItem(parent);
        return square;
    }, nullptr);
}

// The PNG of the square scene, captured with SNAP_ALPHA.
QImage captureSquare()
{
    test::TempFolder folder;
    QQmlEngine engine;
    const QString path = folder.file(QStringLiteral("scene.png"));
    std::optional<int> status;
    SceneCapture capture(squareOnClear(engine), path, {true, false, 0}, [&](int code) { status = code; });
    capture.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return status.has_value(); }));
    EXPECT_EQ(status, 0);
    return QImage(path);
}

// On the X server: the offscreen platform's backing store has no alpha channel to keep.
using SceneCaptureOnX11 = test::OnTestDisplay;

TEST_F(SceneCaptureOnX11, AClearSceneStaysClearWhereNothingIsDrawn)
{
    const QImage image = captureSquare();
    ASSERT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));
}

} // namespace
