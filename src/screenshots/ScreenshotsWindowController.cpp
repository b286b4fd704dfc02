#include "screenshots/ScreenshotsWindowController.h"

#include "screenshots/ScreenshotsHubModel.h"
#include "screenshots/ScreenshotsStore.h"

namespace rv {

ScreenshotsWindowController::ScreenshotsWindowController(QQmlEngine &engine, StandaloneWindowOwner::AppActions actions,
                                                         std::function<QScreen *()> screen, QObject *parent)
    : QObject(parent)
    , m_owner(engine, QUrl(QStringLiteral("qrc:/RodudoVirer/screenshots/ScreenshotsWindow.qml")), {size, minimumSize},
              std::move(actions), std::move(screen))
{
    connect(&m_owner, &StandaloneWindowOwner::windowClosed, this, &ScreenshotsWindowController::release);
}

ScreenshotsWindowController::~ScreenshotsWindowController()
{
    if (m_owner.window())
        release();
}

void ScreenshotsWindowController::show(ScreenshotsStore &store)
{
    if (!m_owner.window()) {
        m_store = &store;
        store.open();
    }
    m_owner.showWithModel([&] {
        auto *hub = new ScreenshotsHubModel;
        hub->setStore(&store);
        return hub;
    });
    // A window that could not be built holds nothing.
    if (!m_owner.window())
        release();
}

ScreenshotsHubModel *ScreenshotsWindowController::model() const
{
    return m_owner.model<ScreenshotsHubModel>();
}

void ScreenshotsWindowController::release()
{
    if (m_store)
        m_store->close();
    m_store = nullptr;
}

} // namespace rv
