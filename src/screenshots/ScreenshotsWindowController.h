#pragma once
#include "ui/StandaloneWindowOwner.h"

#include <QObject>
#include <QPointer>

namespace rv {

class ScreenshotsHubModel;
class ScreenshotsStore;

// The one screenshots hub: every listed screenshot as a card in its own window, counted among
// the open windows and holding the store open while it is open.
class ScreenshotsWindowController : public QObject
{
    Q_OBJECT
public:
    static constexpr QSize size{960, 620};
    static constexpr QSize minimumSize{820, 520};

    ScreenshotsWindowController(QQmlEngine &engine, StandaloneWindowOwner::AppActions actions,
                                std::function<QScreen *()> screen, QObject *parent = nullptr);
    ~ScreenshotsWindowController() override;

    // Fronts the open hub; otherwise opens `store` and a new hub over it, with an empty search
    // and nothing selected. The store is closed again when the hub closes, if it still exists.
    void show(ScreenshotsStore &store);

    QQuickWindow *window() const { return m_owner.window(); }
    // The open hub's model; null without a window.
    ScreenshotsHubModel *model() const;

private:
    void release();

    StandaloneWindowOwner m_owner;
    QPointer<ScreenshotsStore> m_store;
};

} // namespace rv
