#pragma once
#include <QColor>
#include <QObject>
#include <QSize>
#include <functional>
#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace rv {

// One scene of the snapshot mode: a view over sample data and the window that shows it, hidden
// until the capture frames it and puts it on screen.
struct SnapshotScene
{
    QSize size;
    // Builds the scene's window at `size`; null when the view cannot be built.
    std::function<QQuickWindow *()> createWindow;
    // Holds the stores and models the view reads, for as long as the scene lives.
    std::unique_ptr<QObject> owner;
};

namespace snapshotScene {

// A scene whose view is an item: `createRoot` makes it under the content item of a plain window
// of `size` filled with `background`.
SnapshotScene ofItem(QSize size, QColor background, std::function<QQuickItem *(QQuickItem *parent)> createRoot,
                     std::unique_ptr<QObject> owner);
// A view of the program's QML module (`source`) with `properties` set, under `parent`; null, with
// the engine's errors on standard error, when it cannot be built.
QQuickItem *makeItem(QQmlEngine &engine, const QString &source, const QVariantMap &properties, QQuickItem *parent);

} // namespace snapshotScene
} // namespace rv
