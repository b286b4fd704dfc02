#pragma once
#include "notch/IslandStores.h"

#include <QColor>
#include <QObject>
#include <QProcessEnvironment>
#include <QSize>
#include <memory>

class QQmlEngine;
class QQuickItem;

namespace rv {

class OwnerAuthentication;

// The island scene of the snapshot mode: the island's stores and model, filled with their sample
// data as the scene variables of `environment` ask (SNAP_MODE, SNAP_SECTION, SNAP_HOVER, ...),
// and the view that shows them. It owns everything the scene shows. The stores run headless
// because TESMAR_PELDA_SNAPSHOT is set in the process; the Pelda's folder is a fresh one of its
// own in the private runtime folder, removed again with the scene.
class IslandSnapshot : public QObject
{
    Q_OBJECT
public:
    IslandSnapshot(QQmlEngine &engine, const QProcessEnvironment &environment, QObject *parent = nullptr);
    ~IslandSnapshot() override;

    // The captured size: the island's frame, or the hero picture.
    QSize size() const;
    // What the scene stands on: clear with SNAP_ALPHA, else a dark grey; black under the hero.
    QColor background() const;
    // The scene's view, parented to `parent`; none when it does not load.
    QQuickItem *createRoot(QQuickItem *parent);

    IslandModel &model() const { return *m_model; }
    const IslandStores &stores() const { return m_stores; }

private:
    // The island's own frame: room under the top inset for the tallest section.
    QSize islandFrame() const;
    void fillSamples(const QProcessEnvironment &environment);

    QQmlEngine &m_engine;
    const QString m_peldaFolder;
    std::unique_ptr<OwnerAuthentication> m_authentication;
    IslandStores m_stores;
    std::unique_ptr<IslandModel> m_model;
    bool m_hero = false;
    bool m_clear = false;
};

} // namespace rv
