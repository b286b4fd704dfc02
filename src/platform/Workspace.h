#pragma once
#include "infra/Scheduler.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

namespace rv {

// Hands a file or link to the user's default application for it, or shows a file in the file
// manager. Tests put a fake in its place.
class Workspace
{
public:
    virtual ~Workspace() = default;
    // False when no application took it.
    virtual bool open(const QUrl &url) = 0;
    // Hands `url` to the desktop's opener and tells `answered`, later and on the main thread,
    // whether an application took it: the opener ended well, or is still at work (an application
    // it runs in the foreground) after `openerPatience` seconds. Nothing is told once `context` is
    // gone.
    virtual void openAnswering(const QUrl &url, QObject *context, std::function<void(bool taken)> answered) = 0;
    // Shows the files selected in one file manager window. Returns at once: the file manager may
    // take its time to start.
    virtual void reveal(const QStringList &filePaths) = 0;
    void reveal(const QString &filePath) { reveal(QStringList{filePath}); }

    static constexpr double openerPatience = 5;

    static Workspace &system();
    // The desktop's workspace asking the file manager on `bus`, handing anything else to `openUrl`
    // (the desktop's own opener in the program), and running `opener` with the address when an
    // answer is wanted.
    static std::unique_ptr<Workspace> onBus(QDBusConnection bus, std::function<bool(const QUrl &)> openUrl,
                                            QString opener = QStringLiteral("xdg-open"),
                                            Scheduler &scheduler = Scheduler::system());
};

} // namespace rv
