#pragma once
#include "ui/StandaloneWindowOwner.h"
#include "dockusage/DockUsageModel.h"
#include "dockusage/DockUsageOverlayController.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace rv {

class DockUsageAction;
class LockSessionSource;
class UserDefaults;

// The owner of the usage meters: the program's one usage model, the Dock badges (made on first
// use) and the usage window. Polling follows the window: it runs while the window is on screen
// and stops when it is closed or minimised. A window opened standalone (the preview mode) ends
// the program when it closes.
class DockUsagePreviewController : public QObject
{
    Q_OBJECT
public:
    static constexpr QSize windowSize{760, 730};

    struct Services
    {
        UserDefaults &defaults;
        UsageFetch fetch;
        Scheduler &scheduler;
        // The session source and the bus of the Dock badges, made with them.
        std::function<std::unique_ptr<LockSessionSource>()> session;
        QDBusConnection bus;
        QStringList applicationFolders;
        StandaloneWindowOwner::AppActions actions;
        std::function<QScreen *()> screen;
    };

    DockUsagePreviewController(QQmlEngine &engine, Services services, QObject *parent = nullptr);
    ~DockUsagePreviewController() override;

    // The program's controller, made on first use with the program's engine and services.
    static DockUsagePreviewController &shared(QQmlEngine &engine, StandaloneWindowOwner::AppActions actions = {});
    // The program's controller when something has made it already.
    static DockUsagePreviewController *sharedIfMade();

    DockUsageModel &model() { return *m_model; }
    DockUsageOverlayController &overlay();
    bool overlayMade() const { return m_overlay != nullptr; }

    // Fronts the open window, or opens a new one (a standalone one ends the program on close).
    void show(bool standalone);
    bool standalone() const { return m_standalone; }
    QQuickWindow *window() const { return m_owner.window(); }

    // The Dock button's action: the badges' toggle, doing nothing once this controller is gone.
    DockUsageAction *makeDockToggle(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void closed();

private:
    void followVisibility();

    Services m_services;
    std::unique_ptr<DockUsageModel> m_model;
    std::unique_ptr<LockSessionSource> m_session;
    std::unique_ptr<DockUsageOverlayController> m_overlay;
    StandaloneWindowOwner m_owner;
    bool m_standalone = false;
};

} // namespace rv
