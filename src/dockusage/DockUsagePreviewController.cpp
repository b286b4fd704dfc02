#include "dockusage/DockUsagePreviewController.h"

#include "dockusage/DockUsageAction.h"
#include "dockusage/ProviderUsageClient.h"
#include "infra/UserDefaults.h"
#include "music/LogindLockSession.h"
#include "platform/DesktopEntries.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>

namespace rv {

namespace {

DockUsagePreviewController *&sharedInstance()
{
    static DockUsagePreviewController *instance = nullptr;
    return instance;
}

} // namespace

DockUsagePreviewController::DockUsagePreviewController(QQmlEngine &engine, Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_model(std::make_unique<DockUsageModel>(m_services.defaults, m_services.fetch, m_services.scheduler))
    , m_owner(engine, QUrl(QStringLiteral("qrc:/RodudoVirer/dockusage/DockUsageWindow.qml")), {windowSize, windowSize},
              m_services.actions, m_services.screen)
{
}

DockUsagePreviewController::~DockUsagePreviewController()
{
    if (sharedInstance() == this)
        sharedInstance() = nullptr;
}

DockUsagePreviewController &DockUsagePreviewController::shared(QQmlEngine &engine, StandaloneWindowOwner::AppActions actions)
{
    if (!sharedInstance()) {
        auto *client = new ProviderUsageClient();
        sharedInstance() = new DockUsagePreviewController(
            engine,
            Services{UserDefaults::standard(), client->fetcher(), Scheduler::system(),
                     [] { return std::make_unique<LogindLockSession>(); }, QDBusConnection::sessionBus(),
                     desktopEntries::applicationFolders(), std::move(actions), nullptr},
            QCoreApplication::instance());
        // A child goes after the controller's members, so the client outlives the model whose
        // fetches it runs.
        client->setParent(sharedInstance());
    }
    return *sharedInstance();
}

DockUsagePreviewController *DockUsagePreviewController::sharedIfMade()
{
    return sharedInstance();
}

DockUsageOverlayController &DockUsagePreviewController::overlay()
{
    if (!m_overlay) {
        m_session = m_services.session();
        m_overlay = std::make_unique<DockUsageOverlayController>(
            *m_model, DockUsageOverlayController::Services{*m_session, m_services.scheduler, m_services.bus,
                                                            &dockUsageProvider::desktopIDs, m_services.applicationFolders});
    }
    return *m_overlay;
}

DockUsageAction *DockUsagePreviewController::makeDockToggle(QObject *parent)
{
    return new DockUsageAction(
        [controller = QPointer<DockUsagePreviewController>(this)] {
            if (controller)
                controller->overlay().toggle();
        },
        parent);
}

void DockUsagePreviewController::show(bool standalone)
{
    if (m_owner.window()) {
        m_owner.show({});
        return;
    }
    m_standalone = standalone;
    m_model->setVisible(true);
    // With the badges off nothing needs the session watch yet.
    if (m_model->dockEnabled())
        overlay().startIfEnabled();
    DockUsageAction *toggle = makeDockToggle(nullptr);
    QQuickWindow *window = m_owner.show([&] {
        return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(m_model.get())},
                           {QStringLiteral("dockToggle"), QVariant::fromValue(toggle)}};
    });
    if (!window) {
        delete toggle;
        m_model->setVisible(false);
        return;
    }
    toggle->setParent(window);
    window->setMaximumSize(windowSize + QSize(0, StandaloneWindowOwner::menuBarHeight()));
    window->installEventFilter(this);
    connect(window, &QWindow::visibilityChanged, this, &DockUsagePreviewController::followVisibility);
    // The close event's type is private to Qt Quick: connected by name.
    connect(window, SIGNAL(closing(QQuickCloseEvent *)), this, SLOT(closed()));
}

bool DockUsagePreviewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && watched == m_owner.window())
        QMetaObject::invokeMethod(this, &DockUsagePreviewController::followVisibility, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void DockUsagePreviewController::followVisibility()
{
    const QQuickWindow *window = m_owner.window();
    if (!window)
        return;
    const QWindow::Visibility visibility = window->visibility();
    m_model->setVisible(window->isExposed() && visibility != QWindow::Minimized && visibility != QWindow::Hidden);
}

void DockUsagePreviewController::closed()
{
    QQuickWindow *window = m_owner.window();
    if (!window)
        return;
    // The window owner drops the window and counts it out as it hides.
    disconnect(window, nullptr, this, nullptr);
    window->removeEventFilter(this);
    m_model->setVisible(false);
    if (!m_standalone)
        return;
    overlay().stop();
    m_model->stop();
    if (m_services.actions.quit)
        m_services.actions.quit();
    else
        QCoreApplication::quit();
}

} // namespace rv
