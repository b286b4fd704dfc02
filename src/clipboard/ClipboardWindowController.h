#pragma once
#include "ui/StandaloneWindowOwner.h"

#include <QObject>
#include <QPointer>

namespace rv {

class ClipboardStore;
class ClipboardWindowModel;
class Pasteboard;
class Scheduler;
class Workspace;

// The one clipboard window: the whole history in its own window, counted among the open
// windows while it is open.
class ClipboardWindowController : public QObject
{
    Q_OBJECT
public:
    static constexpr QSize size{900, 580};
    static constexpr QSize minimumSize{760, 480};

    // What each window's model copies to, opens with and times with.
    struct Services
    {
        Scheduler &scheduler;
        Pasteboard &pasteboard;
        Workspace &workspace;
    };

    ClipboardWindowController(QQmlEngine &engine, Services services, StandaloneWindowOwner::AppActions actions,
                              std::function<QScreen *()> screen, QObject *parent = nullptr);

    // Fronts the open window, or opens a new one over `store` with an empty search, the chip
    // "all" and no copied card.
    void show(ClipboardStore &store);

    QQuickWindow *window() const { return m_owner.window(); }
    // The open window's model; null without a window.
    ClipboardWindowModel *model() const;

private:
    Services m_services;
    StandaloneWindowOwner m_owner;
};

} // namespace rv
