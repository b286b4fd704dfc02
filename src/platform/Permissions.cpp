/*
 * Works out what the desktop allows from the file system and from the callbacks in the Desktop it
 * is given. Nothing is cached, so state() looks again at each call, and request() and
 * openSettings() change no stored state. Camera and calendar answers go through the replaceable
 * access function, while accessibility and login depend on callbacks that may be unset.
 */
#include "platform/Permissions.h"

#include "infra/PrivateFiles.h"
#include "platform/CameraNodes.h"
#include "platform/Workspace.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <unistd.h>

namespace rv {

namespace {

class DesktopPermissions final : public Permissions
{
public:
    explicit DesktopPermissions(Desktop desktop) : m_desktop(std::move(desktop)) {}

    State state(Kind kind) const override
    {
        switch (kind) {
        case Kind::Camera:
            return cameraState();
        case Kind::Calendars:
            return calendarState();
        case Kind::Accessibility:
            // A display without XTest cannot be changed from here: nothing was refused.
            return m_desktop.trusted && m_desktop.trusted() ? State::Granted : State::NotRequested;
        }
        return State::NotRequested;
    }

    void request(Kind kind, QObject *context, std::function<void(State)> done) override
    {
        // The folder is shown only when this call has just made it, so a repeated request does not
        // open it again.
        if (kind == Kind::Calendars && !QFileInfo::exists(m_desktop.calendarFolder)
            && PrivateFiles::makeFolder(m_desktop.calendarFolder))
            showCalendarFolder();
        // Read once the request has done its part; handed over as the answer of a prompt would be.
        QTimer::singleShot(0, context, [answer = state(kind), done = std::move(done)] { done(answer); });
    }

    void openSettings(Kind kind) override
    {
        if (kind == Kind::Calendars && QFileInfo::exists(m_desktop.calendarFolder))
            showCalendarFolder();
    }

    bool loginEnabled() const override { return m_desktop.loginEnabled && m_desktop.loginEnabled(); }

    void toggleLogin() override
    {
        if (m_desktop.toggleLogin)
            m_desktop.toggleLogin();
    }

private:
    State cameraState() const
    {
        const QList<quint32> nodes = cameraNodes::captureNodes(m_desktop.videoClassFolder, m_desktop.udevData);
        if (nodes.isEmpty())
            return State::Absent;
        // One usable node is enough, whatever the order: EACCES then 0 gives Granted, EACCES then
        // ENOENT gives Denied, and ENOENT alone gives NotRequested.
        bool refused = false;
        for (quint32 node : nodes) {
            const int error = m_desktop.access(cameraNodes::devicePath(node, m_desktop.devFolder), R_OK | W_OK);
            if (error == 0)
                return State::Granted;
            refused = refused || error == EACCES || error == EPERM;
        }
        // Nodes that are listed but missing or failing otherwise refuse nothing.
        return refused ? State::Denied : State::NotRequested;
    }

    State calendarState() const
    {
        bool present = false;
        for (const QString &folder : {m_desktop.calendarFolder, m_desktop.otherCalendarFolder}) {
            if (folder.isEmpty() || !QFileInfo(folder).isDir())
                continue;
            // Reading lists the folder's names and the execute bit reaches the files in it, so
            // both are needed. Either folder passing is enough for Granted.
            if (m_desktop.access(folder, R_OK | X_OK) == 0)
                return State::Granted;
            present = true;
        }
        return present ? State::Denied : State::NotRequested;
    }

    void showCalendarFolder()
    {
        if (m_desktop.workspace)
            m_desktop.workspace->open(QUrl::fromLocalFile(m_desktop.calendarFolder));
    }

    Desktop m_desktop;
};

} // namespace

std::unique_ptr<Permissions> Permissions::onDesktop(Desktop desktop)
{
    return std::make_unique<DesktopPermissions>(std::move(desktop));
}

// The temporary path lives until the whole expression ends, so errno is read before its release
// could overwrite it.
int Permissions::systemAccess(const QString &path, int mode)
{
    return ::access(QFile::encodeName(path).constData(), mode) == 0 ? 0 : errno;
}

} // namespace rv
